// A player's first session from the outside, from a fresh data directory: the first start goes straight
// into level 1; levels 1 and 2 are won with their shipped solutions (Next between them); the win
// screen's Home goes Home through the loading screen; the story list, map 1 and level 3 lead to play;
// level 3 is won and its Home goes Home again; the settings are switched off; after a restart they are
// still off. One scripted run is stopped at each step and read back through its report (headless runs
// repeat exactly, frame for frame).

#include "engine/core/fields.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using support::Showing;
constexpr auto Click = support::ClickLine;

/// The shipped solution of level `n` of map 1, its frames moved to start at `frame`.
std::vector<std::string> Solution(int n, int frame) {
    std::ifstream in(std::string(INK_SOURCE_DIR) + "/assets/Levels/Map1/Level" + std::to_string(n) +
                     ".solution.jsonl");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        engine::Json j = engine::Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("frame")) continue;
        j["frame"] = j["frame"].get<int>() + frame;
        lines.push_back(j.dump());
    }
    return lines;
}

/// What the report says at one moment of the tour.
struct Step {
    int frame;
    const char* scene;
    const char* panel;   // a panel that shows (nullptr: none checked)
    const char* state;   // the game state (nullptr: not checked)
    int levelCurrent;    // 0: not checked
    int levelMax;        // 0: not checked
    const char* loading; // where a loading screen showing leads (nullptr: none may show)
};

struct Tour : ::testing::Test {
    support::TempDir temp;
    const fs::path& dir = temp.Path();

    std::vector<std::string> script = [] {
        std::vector<std::string> s;
        auto add = [&s](std::vector<std::string> lines) { s.insert(s.end(), lines.begin(), lines.end()); };
        add(Solution(1, 555));
        s.push_back(Click(1415, "GamePlay/Canvas/UIWin/Body/Buttons/Next"));
        add(Solution(2, 1560));
        s.push_back(Click(2420, "GamePlay/Canvas/UIWin/Body/Buttons/Home"));
        s.push_back(Click(2560, "Home/Canvas/Home/Body/Level"));
        s.push_back(Click(2640, "Home/Canvas/Story/Body/List/Content/Map1"));
        s.push_back(Click(2720, "Home/Canvas/Level/Body/List/Content/Row2/Level3"));
        add(Solution(3, 2900));
        s.push_back(Click(3850, "GamePlay/Canvas/UIWin/Body/Buttons/Home"));
        s.push_back(Click(4000, "Home/Canvas/Home/Body/Setting"));
        s.push_back(Click(4080, "Home/Canvas/Setting/Body/Board/Sound/Switch"));
        s.push_back(Click(4090, "Home/Canvas/Setting/Body/Board/Music/Switch"));
        s.push_back(Click(4100, "Home/Canvas/Setting/Body/Board/Vibrate/Switch"));
        s.push_back(Click(4110, "Home/Canvas/Setting/Body/Board/Close"));
        return s;
    }();

    /// The tour is the shell's: a fresh data directory starts with this week's daily gifts taken and the
    /// first star skin already offered, so neither the gift popup nor the win screen's skin offer steps in.
    static void KeepTheCollectionAside(const fs::path& data) {
        std::vector<std::string> keys = support::TheWeeksGiftsTaken();
        keys.push_back("Dog.Skin.husky.WatchAds");
        support::SeedPrefs(data, keys);
    }

    /// Runs `lines` for `frames` frames with the data directory `data` and returns the report.
    engine::Json Run(const std::vector<std::string>& lines, int frames, const fs::path& data,
                     std::string& output) {
        KeepTheCollectionAside(data);
        support::ReportedRun run =
            support::RunHeadless(dir, data, "--ads unavailable --frames " + std::to_string(frames), lines);
        EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000
                                                                                 : 0);
        output = std::move(run.output);
        return run.report;
    }
};

TEST_F(Tour, FromTheFirstStartThroughThreeLevelsAndHomeToSettingsThatSurviveARestart) {
    const Step steps[] = {
        {540, "GamePlay", "UIGamePlay", "SETUP", 1, 1, nullptr}, // the first start plays level 1
        {1410, "GamePlay", "UIWin", "WIN", 1, 2, nullptr},
        {1555, "GamePlay", "UIGamePlay", "SETUP", 2, 2, nullptr}, // Next: level 2 in the same scene
        {2250, "GamePlay", "UIWin", "WIN", 2, 3, nullptr},
        {2450, "GamePlay", nullptr, nullptr, 2, 3, "Home"}, // the win screen's Home: the loading screen
        {2550, "Home", "UIHome", nullptr, 2, 3, nullptr},
        {2600, "Home", "UIStory", nullptr, 2, 3, nullptr},
        {2700, "Home", "UILevel", nullptr, 2, 3, nullptr},
        {2750, "Home", nullptr, nullptr, 3, 3, "GamePlay"}, // level 3 chosen: the loading screen
        {2850, "GamePlay", "UIGamePlay", "SETUP", 3, 3, nullptr},
        {3800, "GamePlay", "UIWin", "WIN", 3, 4, nullptr},
        {4200, "Home", "UIHome", nullptr, 3, 4, nullptr},
    };
    std::string output;
    for (const Step& step : steps) {
        fs::remove_all(dir / "data");
        engine::Json r = Run(script, step.frame, dir / "data", output);
        ASSERT_TRUE(r.is_object()) << "frame " << step.frame;
        EXPECT_EQ(r["scene"], step.scene) << "frame " << step.frame;
        if (step.panel) {
            EXPECT_TRUE(Showing(r, step.panel)) << "frame " << step.frame << ": " << r["panels"];
        }
        if (step.state) {
            EXPECT_EQ(r["gameState"], step.state) << "frame " << step.frame;
        }
        if (step.levelCurrent) {
            EXPECT_EQ(r["levelCurrent"], step.levelCurrent) << "frame " << step.frame;
        }
        if (step.levelMax) {
            EXPECT_EQ(r["levelMax"], step.levelMax) << "frame " << step.frame;
        }
        const engine::Json loading = step.loading ? engine::Json(step.loading) : engine::Json(nullptr);
        EXPECT_EQ(r["loading"], loading) << "frame " << step.frame;
    }
    // The last run left its data behind: the settings are off, and every scene change had a loading screen.
    EXPECT_EQ(output.find("no loading screen"), std::string::npos);
    engine::Json end = Run(script, 4200, dir / "data_kept", output);
    for (const char* key : {"Sound", "Music", "Vibrate"})
        EXPECT_EQ(end["prefs"][key], 0) << key;
    EXPECT_EQ(end["starTotal"], 9);

    // Restart: Home (not the first start any more), and the settings panel still shows them off.
    engine::Json again = Run({Click(600, "Home/Canvas/Home/Body/Setting")}, 700, dir / "data_kept", output);
    EXPECT_EQ(again["scene"], "Home");
    EXPECT_TRUE(Showing(again, "UISetting")) << again["panels"];
    for (const char* key : {"Sound", "Music", "Vibrate"})
        EXPECT_EQ(again["prefs"][key], 0) << key;
    EXPECT_NE(output.find("event show AOA"), std::string::npos); // the start-up loading screen's 6.5 s event
}

} // namespace
