// The app shell from the outside: the scene flow from start-up, the map screens, settings that survive a
// restart, the hidden way into the developer panel, Escape as back and the lose screen's way Home.

#include "engine/core/fields.h"
#include "tests/support/game_binary.h"
#include "tests/support/headless_game.h"
#include "tests/support/services_server_process.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using GameRun = support::ReportedRun;

// Plays the game from outside: each test scripts clicks and keys by frame number, runs the game
// for a set number of frames and reads the state it ended in from the returned report. A run
// cannot be inspected midway, so a test that needs several moments replays its script with
// different frame counts. Runs within one test share the directory `data`, which is how progress
// and settings pass from one run to the next. A case that must start afresh deletes it first.
struct Shell : ::testing::Test {
    support::TempDir temp;
    const fs::path& dir = temp.Path();

    /// Runs the game headless in this test's data directory with a script of JSON lines. Home opens the
    /// daily gift while one is due; a fresh data directory starts with all seven taken, so Home opens on
    /// the home screen.
    GameRun Game(const std::string& args, const std::vector<std::string>& script = {},
                 const std::string& env = support::kSilentDriversEnv) {
        support::SeedPrefs(dir / "data", support::TheWeeksGiftsTaken());
        return support::RunHeadless(dir, dir / "data", args, script, env);
    }
    // Adds the Home scene's canvas, so it fits that scene alone; clicks in GamePlay spell out
    // their full path.
    static std::string Click(int frame, const std::string& path) {
        return support::ClickLine(frame, "Home/Canvas/" + path);
    }
    static std::string Key(int frame, const std::string& key) { return support::KeyLine(frame, key); }
    static bool Showing(const GameRun& run, const std::string& panel) {
        return support::Showing(run.report, panel);
    }
};

// Three runs in a row on one data directory. Without --scene the game picks the scene itself: the
// first run finds no earlier start and lands in GamePlay, the next two land in Home. FirstOpenGame
// reads 0 after each, the first included.
TEST_F(Shell, TheFirstStartGoesStraightIntoLevelOneAndLaterStartsGoHome) {
    struct Step {
        const char* scene;
        bool home;
    };
    for (Step step : {Step{"GamePlay", false}, Step{"Home", true}, Step{"Home", true}}) {
        GameRun run = Game("--frames 620");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.report["scene"], step.scene) << run.output;
        EXPECT_EQ(run.report["prefs"]["FirstOpenGame"], 0);
        EXPECT_EQ(Showing(run, "UIHome"), step.home);
        EXPECT_EQ(run.report["levelCurrent"], 1);
    }
}

TEST_F(Shell, HomeToTheStoryListToMapOneToLevelThreePlaysItAndBackGoesHome) {
    ASSERT_EQ(Game("--level 3 --frames 2").exitCode, 0); // unlocks up to level 3
    // Each click names a button on the panel opened by the one before, hence the 80 frames between
    // them. Level3 reacts because the run above unlocked it; ALockedLevelIgnoresTheTap sends the
    // same clicks without that run.
    GameRun run = Game("--scene Home --frames 420",
                       {Click(40, "Home/Body/Level"), Click(120, "Story/Body/List/Content/Map1"),
                        Click(200, "Level/Body/List/Content/Row2/Level3")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"], "GamePlay") << run.output;
    EXPECT_EQ(run.report["levelCurrent"], 3);
    EXPECT_EQ(run.report["gameState"], "SETUP");
    // Back from play asks first; leaving goes Home through the loading screen.
    GameRun asked = Game("--scene GamePlay --frames 100", {Key(60, "Escape")});
    EXPECT_EQ(asked.report["scene"], "GamePlay") << asked.output;
    EXPECT_TRUE(Showing(asked, "UILeaveLevel"));
    // The run before stopped at frame 100 with the question still open; this one answers it at 120
    // and has 160 frames left to reach Home.
    GameRun back = Game(
        "--scene GamePlay --frames 280",
        {Key(60, "Escape"), support::ClickLine(120, "GamePlay/Shell/Canvas/LeaveLevel/Body/Board/Leave")});
    EXPECT_EQ(back.report["scene"], "Home") << back.output;
    EXPECT_TRUE(Showing(back, "UIHome"));
    EXPECT_EQ(back.report["levelCurrent"], 3);
}

TEST_F(Shell, TheLoseScreensHomeGoesHomeThroughTheLoadingScreen) {
    // Level 3 lost with its shipped losing strokes (frames count from the level's SETUP), then Home.
    std::vector<std::string> script;
    std::ifstream fail(std::string(INK_SOURCE_DIR) + "/assets/Levels/Map1/Level3.fail.jsonl");
    for (std::string line; std::getline(fail, line);)
        if (!line.empty()) script.push_back(line);
    script.push_back(R"({"frame":560,"click":"GamePlay/Canvas/UILose/Body/Home"})");
    struct Step {
        int frames;
        const char* scene;
        const char* panel;
        // Null when no loading screen is expected, otherwise the scene it leads to; as Json it
        // compares with the report in both cases.
        engine::Json loading;
    };
    // The Home click falls at frame 560, between the first two stops: at 550 the lose screen is up
    // alone, at 600 the loading screen is on its way to Home while the scene is still GamePlay,
    // and by 700 Home has taken over.
    for (const Step& step : {Step{550, "GamePlay", "UILose", nullptr},
                             Step{600, "GamePlay", "UILose", "Home"}, Step{700, "Home", "UIHome", nullptr}}) {
        // Each stop replays the whole script, so it has to begin without the data of the stop
        // before.
        fs::remove_all(dir / "data");
        GameRun run = Game("--ads unavailable --level 3 --frames " + std::to_string(step.frames), script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.report["scene"], step.scene) << step.frames;
        EXPECT_TRUE(Showing(run, step.panel)) << step.frames << ": " << run.report["panels"];
        EXPECT_EQ(run.report["loading"], step.loading) << step.frames;
    }
}

TEST_F(Shell, EnteringHomeAsksForAnUpdateOnlyWhenTheRemoteVersionIsNewer) {
    // The app's version is 1.0; the local services server hands out the newest version.
    struct Case {
        const char* remote;
        bool update;
    };
    // 1.5 shows that the fraction counts, and 1 that an equal version does not ask.
    for (Case c : {Case{"2", true}, Case{"1.5", true}, Case{"1", false}, Case{"0", false}}) {
        fs::path server = dir / ("server_" + std::string(c.remote));
        fs::create_directories(server);
        std::string set = std::string(INK_BINARY_DIR) + "/bin/inkguard-services --data-dir " +
                          server.string() + " config set ANDROID_Version " + c.remote + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(set.c_str()), 0) << set;
        support::ServicesServerProcess process(server);
        std::string url = process.Url();
        ASSERT_FALSE(url.empty());
        // Drops the reply cached by the case before, and the record of the first start with it.
        // The short run below then uses up the first start, which would otherwise lead into level
        // 1 instead of Home.
        fs::remove_all(dir / "data");
        ASSERT_EQ(Game("--frames 5").exitCode, 0); // the first start
        // Headless frames outrun the network: short runs until the reply is cached, as a player's earlier
        // session would have left it.
        auto cachedVersion = [](const GameRun& r) {
            // The preference holds JSON as text. Parsing is told not to throw, so empty or broken
            // text gives a discarded value, which is no object and ends as -1. That differs from
            // every version in the table, 0 included, so a missing reply cannot pass for a real
            // one.
            engine::Json config = engine::Json::parse(
                r.report["prefs"].value("sc_remote_config", std::string()), nullptr, false);
            return config.is_object() && config.contains("data")
                       ? config["data"].value("ANDROID_Version", -1.0)
                       : -1.0;
        };
        // Each try runs longer, so a loaded machine whose reply takes more than a short run still gets there.
        double cached = -1;
        // Run lengths go 30, 60, 120, 240, 480 and then 600 for the remaining tries, 30 tries at
        // most. With `cached` starting at -1 at least one run takes place.
        for (int frames = 30, tries = 0; tries < 30 && cached != std::stod(c.remote); ++tries) {
            cached = cachedVersion(Game("--frames " + std::to_string(frames) + " --services " + url));
            frames = std::min(frames * 2, 600);
        }
        ASSERT_EQ(cached, std::stod(c.remote)) << "the services' reply was never cached";
        GameRun run = Game("--frames 620 --ads unavailable --services " + url);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.report["scene"], "Home");
        EXPECT_EQ(Showing(run, "UIUpdate"), c.update) << c.remote << ": " << run.report["panels"];
        EXPECT_EQ(Showing(run, "UIHome"), !c.update) << c.remote;
    }
}

TEST_F(Shell, ALockedLevelIgnoresTheTap) {
    GameRun run = Game("--scene Home --frames 300",
                       {Click(40, "Home/Body/Level"), Click(120, "Story/Body/List/Content/Map1"),
                        Click(200, "Level/Body/List/Content/Row2/Level3")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.report["scene"], "Home");
    EXPECT_TRUE(Showing(run, "UILevel"));
    EXPECT_EQ(run.report["levelCurrent"], 1);
}

TEST_F(Shell, SettingsSwitchedOffStayOffAfterARestart) {
    GameRun off =
        Game("--scene Home --frames 260",
             {Click(40, "Home/Body/Setting"), Click(120, "Setting/Body/Board/Sound/Switch"),
              Click(130, "Setting/Body/Board/Music/Switch"), Click(140, "Setting/Body/Board/Vibrate/Switch"),
              Click(150, "Setting/Body/Board/Close")});
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_TRUE(Showing(off, "UIHome"));
    for (const char* key : {"Sound", "Music", "Vibrate"})
        EXPECT_EQ(off.report["prefs"][key], 0) << key;
    // Sends no switch clicks, so the zeros below have to come from what the first run saved.
    GameRun again = Game("--scene Home --frames 200", {Click(40, "Home/Body/Setting")});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(Showing(again, "UISetting"));
    for (const char* key : {"Sound", "Music", "Vibrate"})
        EXPECT_EQ(again.report["prefs"][key], 0) << key;
}

// The tap counts must match exactly: one more on either side, 4/5 or 3/6, keeps the panel shut.
// Each case is a run of its own, so taps do not add up across cases.
TEST_F(Shell, ThreeLeftAndFiveRightTapsThenCloseOpenTheDeveloperPanel) {
    struct Case {
        int left, right;
        bool opens;
    };
    for (Case c : {Case{3, 5, true}, Case{4, 5, false}, Case{3, 6, false}}) {
        std::vector<std::string> script{Click(40, "Home/Body/Setting")};
        int frame = 120;
        for (int i = 0; i < c.left; ++i)
            script.push_back(Click(frame++, "Setting/Body/Board/HackLeft"));
        for (int i = 0; i < c.right; ++i)
            script.push_back(Click(frame++, "Setting/Body/Board/HackRight"));
        // `frame` already stands one past the last tap: 3 and 5 taps fill frames 120 to 127,
        // `frame` is then 128 and Close comes at 133.
        script.push_back(Click(frame + 5, "Setting/Body/Board/Close"));
        GameRun run = Game("--scene Home --frames 260", script);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Showing(run, "UIHack"), c.opens) << c.left << "/" << c.right;
    }
}

// One script grows by an Escape at a time and is replayed from the start. Each run ends 80 frames
// after its last input, when the panel it led to should be showing.
TEST_F(Shell, EscapeGoesFromTheLevelSelectToTheStoryListAndThenHome) {
    std::vector<std::string> script{Click(40, "Home/Body/Level"), Click(120, "Story/Body/List/Content/Map1")};
    GameRun level = Game("--scene Home --frames 200", script);
    EXPECT_TRUE(Showing(level, "UILevel"));
    script.push_back(Key(220, "Escape"));
    GameRun story = Game("--scene Home --frames 300", script);
    EXPECT_TRUE(Showing(story, "UIStory"));
    EXPECT_FALSE(Showing(story, "UILevel"));
    script.push_back(Key(320, "Escape"));
    GameRun home = Game("--scene Home --frames 400", script);
    ASSERT_TRUE(home.report["panels"].is_array()) << home.output;
    // A single panel: the story list must have closed, as one left showing would be counted too.
    EXPECT_EQ(home.report["panels"].size(), 1u);
    EXPECT_TRUE(Showing(home, "UIHome"));
}

TEST_F(Shell, TheHKeyOpensTheDeveloperPanelAndEveryNamedSceneStarts) {
    GameRun hack = Game("--scene Home --frames 120", {Key(60, "H")});
    EXPECT_TRUE(Showing(hack, "UIHack")) << hack.output;
    for (const char* scene : {"Menu", "Home", "GamePlay"}) {
        GameRun run = Game(std::string("--frames 5 --scene ") + scene);
        EXPECT_EQ(run.exitCode, 0) << scene << "\n" << run.output;
        EXPECT_EQ(run.report["scene"], scene);
    }
}

TEST_F(Shell, ListingTheLevelsNeedsNoWindowAndNoAudioDevice) {
    // Drivers that cannot open anything: the listing must not try.
    GameRun run = Game("--list-levels", {}, "SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=no-such-driver");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Searches the printed text, not the report. The trailing comma keeps level 10 or 11 from
    // matching as level 1.
    EXPECT_NE(run.output.find(R"("level":1,)"), std::string::npos) << run.output;
}

} // namespace
