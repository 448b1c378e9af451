#pragma once
// Number and message texts in the forms the game's stored data and logs use: doubles with 17
// significant digits ("G17"), shortest round-trip numbers, zero-padded integers ("D2") and composite
// formats with numbered holes ("LEVEL {0}").

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RW::Utilities {

/// The double with 17 significant digits ("0.10000000000000001", "1E+20"), independent of the locale.
std::string FormatG17(double value);
/// The shortest text that reads back as the same double ("0.1", "86400", "1E+15").
std::string FormatNumber(double value);
/// The shortest text that reads back as the same float ("0.1" for 0.1f).
std::string FormatNumber(float value);
/// Reads a decimal number (surrounding blanks allowed); nullopt unless the whole text is one number.
std::optional<double> ParseDouble(std::string_view text);
/// An integer with at least `digits` digits after the sign ("05", "-05").
std::string FormatPadded(long long value, int digits);
/// `format` with every "{i}" (also "{i,width}" and "{i:Dn}") replaced by args[i]; "{{" and "}}" are braces.
/// A hole without an argument stays as written.
std::string CompositeFormat(std::string_view format, const std::vector<std::string>& args);
/// The text of a boxed value: numbers, booleans ("True"/"False"), texts; other kinds give "".
std::string AnyToText(const std::any& value);
/// The text with its ASCII letters in upper case (titles and labels; other bytes, UTF-8 included, unchanged).
std::string ToUpper(std::string text);

} // namespace RW::Utilities
