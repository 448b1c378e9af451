/*
 * Turns numbers and boxed values into text and reads numbers back, using std::to_chars and
 * std::from_chars so that the locale has no effect on digits or the decimal point. Both
 * FormatNumber overloads share one template, so a float gets the shortest digits for a float, not
 * those of the double it would widen to. CompositeFormat takes arguments that are already text and
 * reads one back as an integer to apply a D pattern.
 */
#include "toolkit/text_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace RW::Utilities {
namespace {

// std::to_chars writes a lower-case e. Callers deal with NaN and infinity first, so the exponent
// mark is the only letter in the text.
std::string UpperExponent(std::string text) {
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

template <class Real>
std::string ToChars(Real value, std::chars_format format, std::optional<int> precision) {
    // The size relies on the callers: fixed notation is used only below 1e15, and the other forms
    // have at most 17 significant digits and an exponent. Fixed text for 1e300 would need 301
    // digits and not fit.
    char buffer[64];
    auto result = precision ? std::to_chars(buffer, buffer + sizeof buffer, value, format, *precision)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

template <class Real> std::optional<std::string> NonFinite(Real value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

} // namespace

std::string FormatG17(double value) {
    if (auto special = NonFinite(value)) return *special;
    return UpperExponent(ToChars(value, std::chars_format::general, 17));
}

namespace {
template <class Real> std::string ShortestText(Real value) {
    if (auto special = NonFinite(value)) return *special;
    // Zero is tested apart because it lies below the lower limit and would otherwise get an
    // exponent. 86400 gives "86400", 1e15 gives "1E+15" and 0.000001 gives "1E-06".
    double magnitude = std::fabs(static_cast<double>(value));
    // Plain digits for everyday magnitudes; an exponent only for the very large or very small.
    if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e15))
        return ToChars(value, std::chars_format::fixed, {});
    return UpperExponent(ToChars(value, std::chars_format::scientific, {}));
}
} // namespace

std::string FormatNumber(double value) {
    return ShortestText(value);
}

std::string FormatNumber(float value) {
    return ShortestText(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12px" reads 12 without an error but stops at the p, while "1e999" is
    // out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatPadded(long long value, int digits) {
    // Negating as unsigned is defined even for the smallest long long, whose magnitude does not
    // fit the signed type. The sign is added after padding, so -5 with 2 digits becomes "05" and
    // then "-05".
    std::string number = std::to_string(value < 0 ? -static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value));
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return value < 0 ? "-" + number : number;
}

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are handled before holes, so "{{0}}" comes out as "{0}" and no argument
        // is inserted.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        // A lone closing brace, or an opening one that is never closed, yields npos and is copied
        // as ordinary text.
        std::size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(c);
            continue;
        }
        std::string_view hole = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is cut off first, then the width, which leaves the index. For "{0,5:D2}" and
        // the argument "7", the pattern is "D2", the width 5 and the index 0; the text becomes
        // "07" and then gets three blanks in front.
        if (std::size_t colon = hole.find(':'); colon != std::string_view::npos) {
            pattern = hole.substr(colon + 1);
            hole = hole.substr(0, colon);
        }
        int width = 0;
        if (std::size_t comma = hole.find(','); comma != std::string_view::npos) {
            std::string_view w = hole.substr(comma + 1);
            std::from_chars(w.data(), w.data() + w.size(), width);
            hole = hole.substr(0, comma);
        }
        std::size_t index = 0;
        auto [end, error] = std::from_chars(hole.data(), hole.data() + hole.size(), index);
        if (error != std::errc() || end != hole.data() + hole.size() || index >= args.size()) {
            out.append(format.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string text = args[index];
        long long number = 0;
        auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole argument must be an integer for D to apply, so "3.5" goes in unchanged. A bare
        // D gives atoi an empty text, which counts as 0 digits and adds no zeros.
        if (!pattern.empty() && (pattern[0] == 'D' || pattern[0] == 'd') && parsed.ec == std::errc() &&
            parsed.ptr == text.data() + text.size())
            text = FormatPadded(number, std::atoi(std::string(pattern.substr(1)).c_str()));
        // The comparison comes first because the subtraction is unsigned and would wrap for a text
        // longer than the width. Positive widths align right and negative ones left, counted in
        // bytes.
        std::size_t pad = std::abs(width) > static_cast<int>(text.size()) ? std::abs(width) - text.size() : 0;
        if (width > 0)
            text.insert(0, pad, ' ');
        else
            text.append(pad, ' ');
        out.append(text);
        i = close;
    }
    return out;
}

std::string AnyToText(const std::any& value) {
    // The pointer form of any_cast matches the stored type exactly, without conversion. On
    // platforms where std::int64_t is long, it differs from long long and needs its own test; an
    // unsigned value matches none and gives "".
    if (const auto* v = std::any_cast<int>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<long long>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<std::int64_t>(&value)) return std::to_string(*v);
    if (const auto* v = std::any_cast<float>(&value)) return FormatNumber(*v);
    if (const auto* v = std::any_cast<double>(&value)) return FormatNumber(*v);
    if (const auto* v = std::any_cast<bool>(&value)) return *v ? "True" : "False";
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return *v != nullptr ? *v : "";
    return "";
}

// The cast to unsigned char is required: std::toupper is undefined for negative values, which
// UTF-8 bytes have where char is signed.
std::string ToUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace RW::Utilities
