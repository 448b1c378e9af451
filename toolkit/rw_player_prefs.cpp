/*
 * Maps typed reads and writes onto the engine's single key/value store. Bools travel as integers,
 * doubles and date-times as text, so each such getter must undo exactly what its setter wrote.
 * Setters change the store first and flush after, and only on request; the two delete calls flush
 * every time.
 */
#include "toolkit/rw_player_prefs.h"

#include "toolkit/text_format.h"

#include <charconv>
#include <limits>

namespace RW::Tools {
namespace {

engine::Store& Store() {
    return engine::Store::Instance();
}

} // namespace

void RWPlayerPrefs::SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately) {
    Store().SetInt(key, value);
    SaveIf(isSaveImmediately);
}

std::int32_t RWPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}

// Reads, adds one and writes back. A missing key gives 1, a stored 4 gives 5, and the largest
// integer is written back unchanged, because adding to it would overflow.
std::int32_t RWPlayerPrefs::IncrementInt(std::string_view key, bool isSaveImmediately) {
    std::int32_t count = GetInt(key, 0);
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    SetInt(key, count, isSaveImmediately);
    return count;
}

void RWPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? 1 : 0, isSaveImmediately);
}

// The default passes through the same 1/0 encoding, so one comparison serves both stored and
// missing keys.
bool RWPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void RWPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Store().SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

float RWPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

// Seventeen significant digits are enough for any finite double to read back as the same value.
void RWPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, Utilities::FormatG17(value), isSaveImmediately);
}

double RWPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    return Utilities::ParseDouble(Store().GetString(key)).value_or(defaultValue);
}

void RWPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Store().SetString(key, value);
    SaveIf(isSaveImmediately);
}

std::string RWPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void RWPlayerPrefs::SetDateTime(std::string_view key, Utilities::DateTime value, bool isSaveImmediately) {
    SetString(key, std::to_string(value.ToBinary()), isSaveImmediately);
}

Utilities::DateTime RWPlayerPrefs::GetDateTime(std::string_view key, Utilities::DateTime defaultValue) {
    std::string text = Store().GetString(key);
    if (text.empty()) return defaultValue;
    std::int64_t binary = 0;
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 without an
    // error; comparing end with the end of the text is what rejects it.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // Only this class writes these keys, always as a number; anything else reads as the default.
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return Utilities::DateTime::FromBinary(binary);
}

bool RWPlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

// The flush covers the whole store, so earlier setter changes still waiting are written too.
void RWPlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
    Save();
}

void RWPlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    Save();
}

void RWPlayerPrefs::Save() {
    Store().Flush();
}

} // namespace RW::Tools
