/*
 * Checks the arguments against the declared flags and stores accepted values as text, which Get
 * and GetInt look up later. Flags must be declared before Parse, which stops at the first error
 * and leaves the values stored so far in the map.
 */
#include "engine/core/command_line.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace engine {

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=', so --name=a=b gives the value a=b. An argument without the
        // leading dashes is looked up whole.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto flag =
            std::find_if(flags_.begin(), flags_.end(), [&](const FlagDef& f) { return f.name == arg; });
        if (flag == flags_.end()) {
            error = "unknown flag: " + arg;
            return false;
        }
        if (flag->valueName.empty()) {
            if (inlineValue) {
                error = arg + " takes no value";
                return false;
            }
            // A switch stores "1", so Get returns a value for it and GetInt reads 1.
            values_[arg] = "1";
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value (" + flag->valueName + ")";
                return false;
            }
            // The next argument is taken as it stands, even with a leading dash, so -5 works as a
            // value.
            value = argv[++i];
        }
        // An empty value would silently mean "not given" (or, for a folder, the current one).
        if (value.empty()) {
            error = arg + " needs a value (" + flag->valueName + "), not an empty one";
            return false;
        }
        // A repeated flag overwrites its earlier value: the last one wins.
        values_[arg] = value;
    }
    return true;
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> CommandLine::GetInt(const std::string& name, std::string& error) const {
    auto text = Get(name);
    // Leaves `error` untouched, which is how a caller tells an absent flag from a malformed
    // number.
    if (!text) return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    // from_chars stops at the first character that does not fit, so 12x is caught by the end check
    // and an overflowing number by ec.
    if (ec != std::errc() || end != text->data() + text->size()) {
        error = name + " expects an integer, got '" + *text + "'";
        return std::nullopt;
    }
    return v;
}

std::string CommandLine::Usage(const std::string& program) const {
    std::ostringstream out;
    out << "usage: " << program << " [flags]\n";
    for (const FlagDef& f : flags_) {
        std::string left = f.name + (f.valueName.empty() ? "" : " " + f.valueName);
        // Aligns the help at a fixed column: "--frames N" has 10 characters and gets 18 spaces,
        // while 28 or more get a single one.
        out << "  " << left << std::string(left.size() < 28 ? 28 - left.size() : 1, ' ') << f.help << "\n";
    }
    return out.str();
}

} // namespace engine
