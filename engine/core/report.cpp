/*
 * Collects one JSON value per key from registered callbacks, turns the result into text and
 * replaces the target file with it. Providers run when the report is built, not when they are set,
 * so the values are those of that moment. Strings pass through a UTF-8 check on the way to text,
 * which keeps odd bytes readable instead of failing the dump.
 */
#include "engine/core/report.h"

#include "engine/core/file_replace.h"
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine::Report {
namespace {

// The length of the UTF-8 sequence starting at `at`, or 0 when the bytes there are not one (overlong
// forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and F5 upwards
    // would pass U+10FFFF, so none of them can lead.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // ASCII has already returned, so a second byte exists. Its range is narrower after four leads:
    // ED A0 80, for example, has a valid shape but encodes the surrogate U+D800.
    unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// Every byte that is not part of valid UTF-8 as the four characters \xHH.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = Utf8SequenceAt(text, i)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        // Consumes just one byte, so the scan picks up again at the next one: the bytes C3 28
        // become \xc3 followed by an intact "(".
        unsigned char bad = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += kHex[bad >> 4];
        out += kHex[bad & 0xF];
    }
    return out;
}

std::map<std::string, std::function<Json()>>& Providers() {
    static std::map<std::string, std::function<Json()>> providers;
    return providers;
}
} // namespace

void SetProvider(const std::string& key, std::function<Json()> provider) {
    Providers()[key] = std::move(provider);
}
void RemoveProvider(const std::string& key) {
    Providers().erase(key);
}

void EscapeInvalidUtf8(Json& value) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        text = EscapeText(text);
    } else if (value.is_array()) {
        for (Json& item : value)
            EscapeInvalidUtf8(item);
    } else if (value.is_object()) {
        // Keys cannot be changed in place, so the object is rebuilt, with each value escaped
        // before it is moved across.
        Json escaped = Json::object();
        for (auto& [key, item] : value.items()) {
            EscapeInvalidUtf8(item);
            escaped[EscapeText(key)] = std::move(item);
        }
        value = std::move(escaped);
    }
}

Json Build() {
    Json out = Json::object();
    // Runs in key order over the live map, so a provider must not remove its own key while it is
    // being called.
    for (auto& [key, provider] : Providers())
        out[key] = provider();
    return out;
}

bool WriteTo(const std::string& file) {
    std::string error;
    if (!ReplaceFile(file, ToText(Build()), error)) {
        Log::Error("Report: cannot write ", file, ": ", error);
        return false;
    }
    return true;
}

std::string ToText(Json report) {
    // Has to precede dump, which by default throws on invalid UTF-8. The by-value parameter leaves
    // the caller's report unchanged.
    EscapeInvalidUtf8(report);
    return report.dump(2) + "\n";
}

} // namespace engine::Report
