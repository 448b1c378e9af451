#pragma once
// Remote-configuration overrides as the game will read them. A value is accepted only when the game
// takes it: a key it knows, the JSON kind of that key, a number its field can hold, text that is UTF-8.
// The server checks every stored row the same way, so a row that slipped in before (or was written by
// hand) is left out of the reply instead of making the game refuse the whole document.

#include "engine/core/fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace services::server {

/// The override `value` for `key` when the game accepts it; nullopt with `error` set otherwise.
std::optional<engine::Json> CheckOverride(std::string_view key, const engine::Json& value,
                                          std::string& error);
/// A command-line value for `key` as the JSON text to store (text keys take it as it stands).
std::optional<std::string> OverrideFromText(const std::string& key, const std::string& text,
                                            std::string& error);
/// A stored row's JSON text checked as above.
std::optional<engine::Json> CheckStoredOverride(const std::string& key, const std::string& jsonText,
                                                std::string& error);
/// `text` fit to print: bytes that are not UTF-8 become \xNN.
std::string Printable(std::string_view text);

} // namespace services::server
