#pragma once
// The include rules of the tree, read from the source files themselves:
//   - layers point down: engine/ includes nothing of toolkit/, game/, app/, services/ or screens/, and
//     toolkit/ nothing of game/, app/, services/ or screens/;
//   - game/ and services/ are peers and include nothing of each other, of screens/ or of app/; screens/
//     includes nothing of app/, and only app/ and the tests include screens/;
//   - inside game/ includes point down: gameplay → collection, actors → drawing → progression, and
//     collection sits on progression alone;
//   - a header under <module>/detail/ is included only from inside <module>. A module is engine/<name>,
//     game/<name>, tools/<name>, or one of toolkit/, app/, services/, screens/; a module's tests
//     (tests/<module>/) count as inside it, the benchmarks and the shared test support do not;
//   - the libraries the engine wraps (SDL, Box2D, curl, SQLite) are included only by the engine's source
//     files and detail/ headers: never by its public headers, toolkit/, game/, app/, services/ or
//     screens/.
// Both "quoted" and <angled> includes of the tree's own folders are checked; other libraries' are not.

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

/// One include that breaks a rule.
struct Violation {
    std::string file;    ///< relative to the checked root, with '/' separators
    int line = 0;        ///< 1-based
    std::string include; ///< as written between the quotes or brackets
    std::string rule;    ///< which rule, in words

    bool operator==(const Violation&) const = default;
};

/// What one check found.
struct Report {
    int files = 0;                     ///< source files read
    std::vector<Violation> violations; ///< in path and line order
};

/// "engine/core/x.h:12: includes "game/y.h": engine/ must not include game/".
std::string Describe(const Violation& violation);

/// Checks the source files (.h, .hpp, .cpp, .cc, .inl) of the tree's folders below `root`; `skipped`
/// lists folders (relative to `root`) that are left out.
Report CheckIncludes(const std::filesystem::path& root, const std::vector<std::string>& skipped = {});

} // namespace layering
