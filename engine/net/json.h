#pragma once
// JSON from outside (replies, stored documents) through nlohmann-json, without exceptions reaching the
// caller: a text that does not parse, or does not fit the requested type, gives nullopt and a warning.

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

/// The deepest nesting of arrays and objects a document from outside may have (as the scene loader).
inline constexpr int kMaxJsonNesting = 256;

/// True when the arrays and objects of `text` nest deeper than `limit` (strings are skipped).
bool NestsDeeperThan(std::string_view text, int limit = kMaxJsonNesting);

/// Parses `text`; nullopt (and a warning naming `what`) when it is not JSON or nests deeper than
/// kMaxJsonNesting (every copy and destruction of a document recurses once per level).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what);

namespace detail {
/// True when a number converts to T without leaving its range (nlohmann-json converts unchecked, and a
/// double outside an integer's or a float's range is undefined behaviour); other values are left to
/// from_json, which refuses a wrong kind with an exception.
template <class T> bool NumberFits(const nlohmann::json& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!value.is_number()) return true;
        if (std::is_integral_v<T> && value.is_number_unsigned())
            return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (std::is_integral_v<T> && value.is_number_integer())
            return value.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   (value.get<std::int64_t>() < 0 ||
                    static_cast<std::uint64_t>(value.get<std::int64_t>()) <=
                        static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
        const double d = value.get<double>();
        if constexpr (std::is_integral_v<T>)
            return d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   d < static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
        else
            return !(std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()));
    } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string> &&
                         !std::is_same_v<T, nlohmann::json>) {
        if (!value.is_array()) return true;
        for (const nlohmann::json& item : value)
            if (!NumberFits<typename T::value_type>(item)) return false;
        return true;
    } else {
        return true;
    }
}
} // namespace detail

/// Converts a parsed value to T through its from_json; nullopt (and a warning naming `what`) when it does not
/// fit, numbers out of T's range included (also inside arrays).
template <class T> std::optional<T> JsonTo(const nlohmann::json& value, std::string_view what) {
    if (!detail::NumberFits<T>(value)) {
        Log::Warning("JSON refused (", what, "): a number is out of range: ", value.dump().substr(0, 80));
        return std::nullopt;
    }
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
