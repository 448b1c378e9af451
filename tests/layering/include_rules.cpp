#include "include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <string_view>
#include <system_error>

namespace layering {
namespace {

namespace fs = std::filesystem;

// The folders of the tree; includes of anything else are other libraries'.
constexpr std::array<std::string_view, 9> kFolders{"engine",  "toolkit", "game",  "app",  "services",
                                                   "screens", "tools",   "tests", "bench"};

struct LayerRule {
    std::string_view layer;
    std::vector<std::string_view> above; // what the layer must not include
};
const std::vector<LayerRule>& LayerRules() {
    // screens/ sits between game/ and services/ and app/: only app/ and the tests include it.
    static const std::vector<LayerRule> rules{
        {"engine", {"toolkit", "game", "app", "services", "screens"}},
        {"toolkit", {"game", "app", "services", "screens"}},
        {"game", {"services", "app", "screens"}},
        {"services", {"game", "app", "screens"}},
        {"screens", {"app"}},
        {"tools", {"screens"}},
        {"bench", {"screens"}},
    };
    return rules;
}

// Inside game/, each library and the ones below it that it may include; a library of game/ not listed
// here may include no other.
const std::map<std::string, std::vector<std::string>, std::less<>>& GameBelow() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> below{
        {"editor", {"gameplay", "collection", "actors", "drawing", "progression"}},
        {"gameplay", {"collection", "actors", "drawing", "progression"}},
        {"collection", {"progression"}},
        {"actors", {"drawing", "progression"}},
        {"drawing", {"progression"}},
        {"progression", {}},
    };
    return below;
}

// A file of game/<from>/ including game/<to>/ against game/'s order.
bool AgainstGameOrder(const std::string& from, const std::string& to) {
    if (from == to) return false;
    const auto it = GameBelow().find(from);
    return it == GameBelow().end() || std::find(it->second.begin(), it->second.end(), to) == it->second.end();
}

// Normalising first makes "engine/core/../render/x.h" give engine, render, x.h. A path such as "."
// gives an empty list, so a caller must check before taking the first part.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : fs::path(path).lexically_normal())
        if (!part.empty() && part != ".") parts.push_back(part.string());
    return parts;
}

// The libraries the engine wraps, by the first part of their include paths ("SDL2/SDL.h", "box2d/box2d.h",
// "sqlite3.h"); "SDL" also covers the unprefixed "SDL.h" and "SDL_image.h".
std::string WrappedLibrary(const std::string& first) {
    if (first.starts_with("SDL")) return "SDL";
    if (first == "box2d") return "Box2D";
    if (first == "curl") return "curl";
    if (first == "sqlite3.h") return "SQLite";
    return "";
}

bool IsTreeFolder(std::string_view name) {
    return std::find(kFolders.begin(), kFolders.end(), name) != kFolders.end();
}

// The module of a folder, given as its parts: "engine/physics", "game/actors", "toolkit"; a test folder
// belongs to the module it mirrors.
std::string ModuleOf(std::vector<std::string> folders) {
    // "tests/engine/physics" becomes "engine/physics", while "tests/support" becomes "support",
    // which matches no module of the tree and so gets no access to a detail folder.
    if (!folders.empty() && folders.front() == "tests") folders.erase(folders.begin());
    if (folders.empty()) return "";
    const bool twoLevels = folders[0] == "engine" || folders[0] == "game" || folders[0] == "tools";
    return twoLevels && folders.size() >= 2 ? folders[0] + "/" + folders[1] : folders[0];
}

// The include as a path from the root: beside the including file when such a file exists there,
// otherwise as written (the tree includes from the root).
std::string Resolve(const fs::path& root, const std::string& file, const std::string& include, bool quoted) {
    if (quoted) {
        // For "detail/simulation.h" in engine/physics/body.cpp this gives
        // "engine/physics/detail/simulation.h". The root is added only for the existence test, so
        // the result stays relative.
        const fs::path beside = (fs::path(file).parent_path() / include).lexically_normal();
        std::error_code error;
        if (fs::is_regular_file(root / beside, error)) return beside.generic_string();
    }
    return fs::path(include).lexically_normal().generic_string();
}

void CheckOne(const fs::path& root, const std::string& file, int line, const std::string& include,
              bool quoted, std::vector<Violation>& out) {
    const std::vector<std::string> target = Parts(Resolve(root, file, include, quoted));
    if (target.empty()) return;
    const std::vector<std::string> source = Parts(file);
    if (const std::string library = WrappedLibrary(target[0]); !library.empty()) {
        const bool internal = std::find(source.begin(), source.end(), "detail") != source.end() ||
                              fs::path(file).extension() != ".h";
        if (source[0] == "engine" && !internal)
            out.push_back({file, line, include, library + " stays out of the engine's public headers"});
        if (source[0] == "toolkit" || source[0] == "game" || source[0] == "app" || source[0] == "services" ||
            source[0] == "screens")
            out.push_back({file, line, include, library + " is used through the engine only"});
        return;
    }
    if (!IsTreeFolder(target[0])) return;
    for (const LayerRule& rule : LayerRules())
        if (source[0] == rule.layer &&
            std::find(rule.above.begin(), rule.above.end(), target[0]) != rule.above.end())
            out.push_back(
                {file, line, include, std::string(rule.layer) + "/ must not include " + target[0] + "/"});
    // Folders, not files: game/<library>/<file> on both sides.
    if (source[0] == "game" && target[0] == "game" && source.size() > 2 && target.size() > 2 &&
        AgainstGameOrder(source[1], target[1]))
        out.push_back(
            {file, line, include, "game/" + source[1] + "/ must not include game/" + target[1] + "/"});
    const auto detail = std::find(target.begin(), target.end(), "detail");
    if (detail != target.end() && detail + 1 != target.end()) {
        const std::string owner = ModuleOf({target.begin(), detail});
        if (ModuleOf({source.begin(), source.end() - 1}) != owner)
            out.push_back({file, line, include, owner + "/detail/ is internal to " + owner + "/"});
    }
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

} // namespace

std::string Describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": includes \"" + v.include + "\": " + v.rule;
}

Report CheckIncludes(const fs::path& root, const std::vector<std::string>& skipped) {
    // The anchor at the line start keeps an include behind "//" from matching. Group 1 tells
    // quotes from brackets, group 2 is the path.
    static const std::regex kInclude(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<std::string> files;
    for (std::string_view folder : kFolders) {
        std::error_code error;
        // A missing folder is passed over without an exception, so a small tree may hold just some
        // of them.
        if (!fs::is_directory(root / folder, error)) continue;
        for (auto it = fs::recursive_directory_iterator(root / folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string relative = it->path().lexically_relative(root).generic_string();
            // The added slash keeps a skipped "tests/a" from also skipping "tests/ab".
            const bool skip = std::any_of(skipped.begin(), skipped.end(), [&](const std::string& s) {
                return relative == s || relative.starts_with(s + "/");
            });
            // This has to happen before the iterator moves on, or the walk would enter the skipped
            // folder.
            if (skip && it->is_directory()) it.disable_recursion_pending();
            if (!skip && it->is_regular_file() && IsSource(it->path())) files.push_back(relative);
        }
    }
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    Report report;
    report.files = static_cast<int>(files.size());
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            std::smatch match;
            if (std::regex_search(text, match, kInclude))
                CheckOne(root, file, number, match[2].str(), match[1].str() == "\"", report.violations);
        }
    }
    return report;
}

} // namespace layering
