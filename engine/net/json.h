#pragma once
// JSON from outside (replies, stored documents) through nlohmann-json, without exceptions reaching the
// caller: a text that does not parse, or does not fit the requested type, gives nullopt and a warning.

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// Parses `text`; nullopt (and a warning naming `what`) when it is not JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what);

/// Converts a parsed value to T through its from_json; nullopt (and a warning naming `what`) when it does not
/// fit.
template <class T> std::optional<T> JsonTo(const nlohmann::json& value, std::string_view what) {
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception& error) {
        Log::Warning("JSON refused (", what, "): ", error.what());
        return std::nullopt;
    }
}

/// Parses `text` and converts it to T; nullopt when either step fails.
template <class T> std::optional<T> ParseJsonAs(std::string_view text, std::string_view what) {
    std::optional<nlohmann::json> value = ParseJson(text, what);
    if (!value) return std::nullopt;
    return JsonTo<T>(*value, what);
}

} // namespace engine
