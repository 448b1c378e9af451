#pragma once
// The game run headless from a test, as a player's sessions one after another: every run of a test uses
// the same data directory, writes its report to one file and reads its script from one file, all in a
// directory the test owns. Script lines for clicks and keys, and the report's list of shown panels.

#include "tests/support/game_binary.h"

#include "engine/core/fields.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "toolkit/rw_player_prefs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace support {

/// One headless run: how it ended and what it printed, and the report it wrote (discarded when it wrote
/// none).
struct ReportedRun : GameRun {
    engine::Json report;
};

/// A script line that clicks the interface object at the scene path `path` on `frame`.
inline std::string ClickLine(int frame, const std::string& path) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"click":")" + path + R"("})";
}

/// A script line that presses the key named `key` on `frame`.
inline std::string KeyLine(int frame, const std::string& key) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"key":")" + key + R"("})";
}

/// True when the report lists `panel` among the panels on screen.
inline bool Showing(const engine::Json& report, const std::string& panel) {
    if (report.contains("panels"))
        for (const auto& p : report["panels"])
            if (p == panel) return true;
    return false;
}

/// Sets each of `keys` to true in the store of the data directory `data`, unless the directory exists
/// already: what a player's earlier sessions left, set up before a test's first run.
inline void SeedPrefs(const std::filesystem::path& data, const std::vector<std::string>& keys) {
    if (std::filesystem::exists(data)) return;
    engine::Store::CloseInstance();
    engine::DataDir::Set(data);
    for (const std::string& key : keys)
        RW::Tools::RWPlayerPrefs::SetBool(key, true);
    engine::Store::CloseInstance();
    engine::DataDir::Set({});
}

/// The keys that mark this week's seven daily gifts claimed: Home then opens on the home screen rather
/// than on the gift popup.
inline std::vector<std::string> TheWeeksGiftsTaken() {
    std::vector<std::string> keys;
    for (int day = 1; day <= 7; ++day)
        keys.push_back("Brizzolan.DailyGift.Day-" + std::to_string(day) + ".Claimed");
    return keys;
}

/// Runs `inkguard --headless` with `args`, the data directory `data`, the report in `dir`/report.json and,
/// when `script` has lines, the script `dir`/script.jsonl made of them.
inline ReportedRun RunHeadless(const std::filesystem::path& dir, const std::filesystem::path& data,
                               const std::string& args, const std::vector<std::string>& script = {},
                               const std::string& env = kSilentDriversEnv) {
    const std::filesystem::path report = dir / "report.json", file = dir / "script.jsonl";
    std::string flags =
        "--headless --data-dir " + data.string() + " --report " + report.string() + " " + args;
    if (!script.empty()) {
        std::ofstream out(file);
        for (const std::string& line : script)
            out << line << "\n";
        flags += " --script " + file.string();
    }
    std::filesystem::remove(report);
    return {LaunchGame(flags, env), ReadJsonFile(report)};
}

} // namespace support
