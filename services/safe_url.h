#pragma once
// Addresses that arrive from outside (the remote configuration, the more-games list) are used only when
// they are http(s); anything else is refused with one log line naming what it was for.

#include <string_view>

namespace SafeUrl {

/// True for an http(s) address; otherwise logs "<what>: refused a non-http(s) address" and answers false.
bool IsUsable(std::string_view url, std::string_view what);

} // namespace SafeUrl
