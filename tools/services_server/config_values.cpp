/*
 * Decides whether a remote-configuration override may be used, and words the reason when it may
 * not. Command-line text and stored rows are each turned into a JSON value first, then go through
 * the same check, which tests key, kind and encoding before a trial conversion through
 * `DataRemote`. Failures come back as nullopt plus a message, with bytes unfit for printing
 * escaped.
 */
#include "tools/services_server/config_values.h"

#include "engine/net/utf8.h"
#include "services/data_remote.h"

#include <cstdio>

namespace services::server {

std::optional<engine::Json> CheckOverride(std::string_view key, const engine::Json& value,
                                          std::string& error) {
    std::string name(key);
    if (!engine::IsValidUtf8(key) || DataRemote::FieldKind(key).empty()) {
        error = "unknown key '" + Printable(key) + "'";
        return std::nullopt;
    }
    std::string_view kind = DataRemote::FieldKind(key);
    // An int key refuses 5.0, while a float key also takes 5.
    bool fits = kind == "bool"    ? value.is_boolean()
                : kind == "int"   ? value.is_number_integer()
                : kind == "float" ? value.is_number()
                                  : value.is_string();
    if (fits && kind == "text" && !engine::IsValidUtf8(value.get_ref<const std::string&>())) {
        error = "the value of " + name + " is not UTF-8";
        return std::nullopt;
    }
    if (!fits) {
        error = "not a " + std::string(kind == "int" ? "whole number" : kind) + " (" + name + ")";
        return std::nullopt;
    }
    // The game's own reading decides the range: the value must come back from it unchanged.
    engine::Json document{{name, value}};
    engine::Json readBack;
    // A conversion that throws leaves null, which can't match a value that passed the kind check,
    // so it ends in the range error.
    try {
        readBack = engine::Json(document.get<DataRemote>())[name];
    } catch (const engine::Json::exception&) {
        readBack = nullptr;
    }
    // Floats are compared at float precision: 0.1 read into a float and widened again is no longer
    // the double 0.1, though nothing was out of range.
    bool same = kind == "float" ? readBack.is_number() && static_cast<float>(readBack.get<double>()) ==
                                                              static_cast<float>(value.get<double>())
                                : readBack == value;
    if (!same) {
        error = value.dump() + " is out of the range the game reads for " + name;
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> OverrideFromText(const std::string& key, const std::string& text,
                                            std::string& error) {
    // Must come before `dump()`, which throws on strings that are not UTF-8.
    if (!engine::IsValidUtf8(text)) {
        error = "the value '" + Printable(text) + "' is not UTF-8";
        return std::nullopt;
    }
    std::string_view kind = DataRemote::FieldKind(key);
    // A text key given 12 stores the JSON string "12"; an int key stores the number 12. Parsing
    // without exceptions yields a discarded value on bad input.
    engine::Json value = kind == "text" ? engine::Json(text) : engine::Json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text; // reported below as the wrong kind
    std::string why;
    auto checked = CheckOverride(key, value, why);
    if (!checked) {
        // Puts the typed text in front of a kind error, as in "'abc' is not a whole number (key)";
        // other messages stand alone.
        error = kind.empty() || !why.starts_with("not a ") ? why : "'" + text + "' is " + why;
        return std::nullopt;
    }
    return checked->dump();
}

std::optional<engine::Json> CheckStoredOverride(const std::string& key, const std::string& jsonText,
                                                std::string& error) {
    engine::Json value = engine::IsValidUtf8(jsonText) ? engine::Json::parse(jsonText, nullptr, false)
                                                       : engine::Json(engine::Json::value_t::discarded);
    if (value.is_discarded()) {
        error = "the stored value of " + Printable(key) + " is not JSON";
        return std::nullopt;
    }
    return CheckOverride(key, value, error);
}

std::string Printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // The longest valid UTF-8 sequence from here, else one byte escaped.
        std::size_t take = 0;
        // Stops at the first length that is valid, so one character is taken per round: a two-byte
        // letter fails at n = 1 and passes at n = 2.
        for (std::size_t n = 1; n <= 4 && !take; ++n)
            if (i + n <= text.size() && engine::IsValidUtf8(text.substr(i, n))) take = n;
        // Control characters are valid UTF-8 but are escaped too: a newline prints as \x0a.
        if (take && static_cast<unsigned char>(text[i]) >= 0x20) {
            out.append(text.substr(i, take));
            i += take;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(text[i]));
        out += hex;
        ++i;
    }
    return out;
}

} // namespace services::server
