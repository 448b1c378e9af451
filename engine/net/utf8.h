#pragma once
// UTF-8 validation for text that arrives from outside (replies, documents).

#include <string_view>

namespace engine {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

} // namespace engine
