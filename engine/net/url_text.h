#pragma once
// Small text checks on addresses, shared by the HTTP client and the device's address opener.

#include <string_view>

namespace engine {

/// ASCII comparison without regard to case (header names, schemes).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// True when the address starts with "http://" or "https://" (any case) and has more after it.
bool IsHttpUrl(std::string_view url);

} // namespace engine
