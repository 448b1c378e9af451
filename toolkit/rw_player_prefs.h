#pragma once
// RWPlayerPrefs: the one typed facade over the persistent key/value store. Richer types are encoded
// onto its integer, float and text kinds:
//   bool       integer 1 or 0; reads true only for exactly 1 (a stored 2 reads false)
//   double     text with 17 significant digits; empty or unreadable text gives the default
//   date-time  text of the signed 64-bit binary form (ticks with the kind in the top two bits)
//   object     JSON text of the object's serialised fields; empty text stands for no object
// Every setter changes memory and, when its last argument is true, flushes the store at once;
// otherwise the change waits for the next flush (any saving call, or quitting).

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/net/json.h"
#include "engine/storage/store.h"
#include "toolkit/date_time.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RW::Tools {

class RWPlayerPrefs {
public:
    /// The default of GetString: the empty text.
    static inline const std::string DEFAULT_STRING;
    /// The default of GetDateTime: the minimum date-time.
    static inline const Utilities::DateTime DEFAULT_DATE_TIME = Utilities::DateTime::MinValue();

    /// Stores an integer.
    static void SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately = false);
    /// The stored integer, or `defaultValue`.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    /// Adds one to the stored counter (missing: 0), staying at the largest integer; the new count.
    static std::int32_t IncrementInt(std::string_view key, bool isSaveImmediately = false);
    /// Stores a bool as 1 or 0.
    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    /// True exactly when the stored integer (or the default, as 1/0) is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    /// Stores a float.
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    /// The stored float, or `defaultValue`.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a double as its 17-significant-digit text.
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    /// The stored double; empty or unreadable text gives `defaultValue`.
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    /// Stores a text.
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    /// The stored text, or `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);
    /// Stores a date-time in its binary form (a local time as its UTC ticks).
    static void SetDateTime(std::string_view key, Utilities::DateTime value, bool isSaveImmediately = false);
    /// The stored date-time; missing, empty or unreadable text gives `defaultValue`.
    static Utilities::DateTime GetDateTime(std::string_view key,
                                           Utilities::DateTime defaultValue = DEFAULT_DATE_TIME);

    /// Stores an object as JSON (no object: the empty text).
    template <class T>
    static void SetObjectValue(std::string_view key, const std::optional<T>& value,
                               bool saveImmediately = false);
    /// A new object read from the stored JSON; none for empty, missing or unreadable text.
    template <class T> static std::optional<T> GetObjectValue(std::string_view key);

    /// True when the key holds a value.
    static bool HasKey(std::string_view key);
    /// Removes one key and flushes.
    static void DeleteKey(std::string_view key);
    /// Removes every key and flushes.
    static void DeleteAll();
    /// Flushes the store.
    static void Save();

private:
    static void SaveIf(bool save) {
        if (save) Save();
    }
};

namespace detail {
/// The fields of a describing record as JSON, with the engine's field codecs.
template <class T> nlohmann::json RecordToJson(const T& value) {
    if constexpr (engine::DescribesFields<T>) {
        engine::WriteContext context;
        return engine::WriteFields(engine::FieldsOf<T>(), &value, context);
    } else {
        return nlohmann::json(value);
    }
}

/// A record read back from JSON; fields the record no longer has are skipped, missing ones keep defaults.
template <class T> std::optional<T> RecordFromJson(const nlohmann::json& json, std::string_view key) {
    T value{};
    if constexpr (engine::DescribesFields<T>) {
        if (!json.is_object()) {
            engine::Log::Warning("Stored object ", key, " is not a JSON object; using none");
            return std::nullopt;
        }
        const auto& fields = engine::FieldsOf<T>();
        nlohmann::json known = nlohmann::json::object();
        for (const auto& field : fields)
            if (json.contains(field.name)) known[field.name] = json[field.name];
        engine::ReadContext context{std::string(key)};
        if (!engine::ReadFields(fields, &value, known, context)) {
            engine::Log::Warning("Stored object ", key, " is unreadable (", context.Error(), "); using none");
            return std::nullopt;
        }
    } else {
        try {
            value = json.get<T>();
        } catch (const nlohmann::json::exception& error) {
            engine::Log::Warning("Stored object ", key, " is unreadable (", error.what(), "); using none");
            return std::nullopt;
        }
    }
    return value;
}
} // namespace detail

template <class T>
void RWPlayerPrefs::SetObjectValue(std::string_view key, const std::optional<T>& value,
                                   bool saveImmediately) {
    SetString(key, value ? detail::RecordToJson(*value).dump() : std::string(), saveImmediately);
}

template <class T> std::optional<T> RWPlayerPrefs::GetObjectValue(std::string_view key) {
    std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    if (engine::NestsDeeperThan(text)) {
        engine::Log::Warning("Stored object ", key, " nests too deep; using none");
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Warning("Stored object ", key, " is not JSON; using none");
        return std::nullopt;
    }
    return detail::RecordFromJson<T>(json, key);
}

} // namespace RW::Tools
