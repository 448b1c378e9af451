#pragma once
// Command-line flags: each module declares the flags it understands (name, value name, help); parsing
// fills a map, and an unknown flag or a missing or empty value is an error the caller turns into usage +
// exit 2.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One accepted flag.
struct FlagDef {
    std::string name;      // "--frames"
    std::string valueName; // "N"; empty for a switch
    std::string help;
};

/// The parsed command line.
class CommandLine {
public:
    /// Declares a flag.
    void Declare(FlagDef flag) { flags_.push_back(std::move(flag)); }
    /// Parses argv; false with `error` set for an unknown flag or a missing or empty value.
    bool Parse(int argc, const char* const* argv, std::string& error);
    /// True when the flag was given.
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    /// The flag's value, if given.
    std::optional<std::string> Get(const std::string& name) const;
    /// The flag's value as an integer; nullopt when absent, `error` set when not a number.
    std::optional<long long> GetInt(const std::string& name, std::string& error) const;
    /// The usage text listing every declared flag.
    std::string Usage(const std::string& program) const;

private:
    std::vector<FlagDef> flags_;
    std::map<std::string, std::string> values_;
};

} // namespace engine
