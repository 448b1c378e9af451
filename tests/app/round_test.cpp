// One round of play from the outside: level 1 is won, Next leads to level 2 in the same run, level 2 is
// lost and Retry plays it again. The same scripted run is stopped at each step and read back through its
// report (headless runs repeat exactly, frame for frame).

#include "engine/core/fields.h"
#include "tests/support/game_binary.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

int Launch(const std::string& args, std::string& output) {
    support::GameRun run = support::LaunchGame(args);
    output = std::move(run.output);
    return run.exitCode;
}

struct Round : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() / ("ink_round_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the script for `frames` frames from a fresh data directory and returns the report.
    engine::Json RunFor(const fs::path& script, long long frames, const std::string& name) {
        fs::path report = dir / (name + ".json");
        std::string output;
        int code = Launch("--headless --dev --seed 7 --level 1 --script " + script.string() + " --frames " +
                              std::to_string(frames) + " --data-dir " + (dir / ("data_" + name)).string() +
                              " --report " + report.string(),
                          output);
        EXPECT_EQ(code, 0) << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
        return support::ReadJsonFile(report);
    }
    static std::vector<std::string> Panels(const engine::Json& report) {
        std::vector<std::string> panels;
        if (report.contains("panels"))
            for (const auto& p : report["panels"])
                panels.push_back(p.get<std::string>());
        std::sort(panels.begin(), panels.end());
        return panels;
    }
};

TEST_F(Round, WinNextLoseRetry) {
    // Level 2's shipped losing strokes, played once level 2 has been set up after Next.
    fs::path failFile = fs::path(INK_SOURCE_DIR) / "assets/Levels/Map1/Level2.fail.jsonl";
    std::ifstream fail(failFile);
    ASSERT_TRUE(fail) << failFile;
    const long long nextAt = 200, level2At = nextAt + 100; // a level loads in about a second
    std::ofstream script(dir / "round.jsonl");
    script << R"({"frame":5,"key":"W"})"
           << "\n";
    script << R"({"frame":)" << nextAt << R"(,"click":"GamePlay/Canvas/UIWin/Body/Buttons/Next"})"
           << "\n";
    long long lastFail = 0;
    for (std::string line; std::getline(fail, line);) {
        engine::Json entry = engine::Json::parse(line, nullptr, false);
        if (!entry.is_object() || !entry.contains("frame")) continue;
        lastFail = std::max(lastFail, entry["frame"].get<long long>());
        entry["frame"] = entry["frame"].get<long long>() + level2At;
        script << entry.dump() << "\n";
    }
    // Level 2 lasts at most 8 s after its last stroke; its lose screen follows 2 s after the loss.
    const long long retryAt = level2At + lastFail + 60 * 11;
    script << R"({"frame":)" << retryAt << R"(,"click":"GamePlay/Canvas/UILose/Body/Retry"})"
           << "\n";
    script.close();
    fs::path file = dir / "round.jsonl";

    // Stopped before the win screen, then with it showing after its stars.
    engine::Json won = RunFor(file, 100, "won");
    EXPECT_EQ(won.value("gameState", ""), "WIN");
    EXPECT_EQ(Panels(won), std::vector<std::string>{"UIGamePlay"});
    EXPECT_EQ(won.value("starTotal", 0), 3);
    engine::Json winScreen = RunFor(file, nextAt - 5, "winScreen");
    EXPECT_EQ(Panels(winScreen), (std::vector<std::string>{"UIGamePlay", "UIWin"}));
    EXPECT_EQ(winScreen["prefs"].value("Brizzolan/LevelMax", 0), 2);

    // Next: level 2 is played in the same scene.
    engine::Json next = RunFor(file, level2At - 5, "next");
    EXPECT_EQ(next.value("gameState", ""), "SETUP");
    EXPECT_EQ(next.value("levelCurrent", 0), 2);
    EXPECT_EQ(next.value("scene", ""), "GamePlay");
    EXPECT_EQ(Panels(next), std::vector<std::string>{"UIGamePlay"});

    // Lost, with the lose screen up and the bees stopped with the level.
    engine::Json lost = RunFor(file, retryAt - 5, "lost");
    EXPECT_EQ(lost.value("gameState", ""), "LOSE");
    EXPECT_EQ(Panels(lost), (std::vector<std::string>{"UIGamePlay", "UILose"}));
    EXPECT_TRUE(lost.contains("beesAlive"));

    // Retry: level 2 again, set up afresh.
    engine::Json retried = RunFor(file, retryAt + 150, "retried");
    EXPECT_EQ(retried.value("gameState", ""), "SETUP");
    EXPECT_EQ(retried.value("levelCurrent", 0), 2);
    EXPECT_EQ(retried.value("strokesDrawn", -1), 0);
    EXPECT_EQ(Panels(retried), std::vector<std::string>{"UIGamePlay"});
    EXPECT_EQ(retried.value("starTotal", 0), 3);
}

TEST_F(Round, TheWKeyWinsOnlyInDeveloperMode) {
    std::ofstream(dir / "w.jsonl") << R"({"frame":5,"key":"W"})"
                                   << "\n";
    std::string output;
    fs::path report = dir / "plain.json";
    ASSERT_EQ(Launch("--headless --level 1 --script " + (dir / "w.jsonl").string() +
                         " --frames 60 --data-dir " + (dir / "plain").string() + " --report " +
                         report.string(),
                     output),
              0)
        << output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    engine::Json r = engine::Json::parse(text.str(), nullptr, false);
    EXPECT_EQ(r.value("gameState", ""), "SETUP");
    EXPECT_EQ(r.value("starTotal", -1), 0);
}

} // namespace
