// No dead taps, from the outside: with no video to play, hint and skip (in play and on the lose screen)
// and a shop skin are refused at once with the reason on screen, and nothing else changes; with a video
// they are not. A locked level or map in the lists, the coming-soon row, and retrying the connection
// while still offline are refused the same way instead of ignoring the tap.

#include "engine/core/fields.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Called as Click(100, kHint), it gives the script entry for a click on that node at frame 100,
// ready to go into Case::script beside handwritten lines such as kUselessStroke.
constexpr auto Click = support::ClickLine;
using support::Showing;

// Scripts name a button by its full path in the scene. The two skips are separate nodes: this
// group's Top/Skip is there in play, while UILose/Body/Skip can be clicked only once the lose
// screen is up.
const std::string kHint = "GamePlay/Canvas/UIGamePlay/Top/Hint";
const std::string kSkip = "GamePlay/Canvas/UIGamePlay/Top/Skip";
const std::string kLoseSkip = "GamePlay/Canvas/UILose/Body/Skip";
// Level 1's one stroke, drawn far from the dog: the bees get it and the lose screen is up by frame 480.
const std::string kUselessStroke =
    R"({"frame":5,"stroke":[[3.0,7.0],[3.2,7.0],[3.4,7.0],[3.6,7.0],[3.8,7.0]],"space":"world","framesPerPoint":2})";

// One row is one run of the game. The last two members have defaults, so a row may end after
// `showing`, as the Home rows do, and those checks are then skipped.
struct Case {
    const char* name;
    std::string args; // besides --headless, the data directory and the report
    // One entry per line of the script. Each click's frame must lie below the --frames value in
    // `args`, with some frames left over for the answer to reach the log.
    std::vector<std::string> script;
    const char* refusal; // the line the player reads, or null when the tap must not be refused
    const char* scene;
    // Each panel named here must be in the report. Others may be showing too, since the test
    // doesn't compare the whole list.
    std::vector<const char*> showing;
    const char* gameState = nullptr; // not checked when null
    int levelCurrent = 0;            // not checked when 0
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Matches any part of a log line, so a caller can ask for a whole refusal or just its prefix.
// Entries that aren't strings are skipped, and a report with no log gives false.
bool Logged(const engine::Json& report, const std::string& text) {
    if (report.contains("log"))
        for (const auto& line : report["log"])
            if (line.is_string() && line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a new fixture for each parameter, so every case gets its own directory and no
// prefs carry over from one run to the next.
struct Refusal : ::testing::TestWithParam<Case> {
    support::TempDir temp;
};

// Each case seeds a data directory, plays its script to the end in one headless run, then judges
// the tap by the final report alone: first the log for the refusal, then scene, panels, state and
// level for what must have stayed as it was.
TEST_P(Refusal, ATapThatCannotBeAnsweredIsToldWhyAndChangesNothing) {
    const Case& c = GetParam();
    const auto data = temp.Path() / "data";
    // Has to come before RunHeadless, which is given the same directory, so that the game starts
    // with these prefs in place.
    support::SeedPrefs(data, support::TheWeeksGiftsTaken());
    support::ReportedRun run = support::RunHeadless(temp.Path(), data, c.args, c.script);
    // Stops here on a failed run, as its report would say nothing about the tap. The message keeps
    // the last 2000 characters: 5000 of output start at 3000, and shorter output starts at 0
    // because the unsigned subtraction would wrap.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const engine::Json& r = run.report;
    // The lookups by key below need an object, so anything else ends the test here.
    ASSERT_TRUE(r.is_object());
    // With a reason given, the log must hold the prefix and that exact wording. With null, no
    // refusal may appear anywhere in the run, whatever its reason.
    if (c.refusal)
        EXPECT_TRUE(Logged(r, std::string("Refused: ") + c.refusal)) << c.refusal;
    else
        EXPECT_FALSE(Logged(r, "Refused:"));
    EXPECT_EQ(r["scene"], c.scene);
    for (const char* panel : c.showing)
        EXPECT_TRUE(Showing(r, panel)) << panel << " missing from " << r["panels"];
    if (c.gameState) {
        EXPECT_EQ(r["gameState"], c.gameState);
    }
    // Zero can stand for "not checked" because level numbers start at 1.
    if (c.levelCurrent) {
        EXPECT_EQ(r["levelCurrent"], c.levelCurrent);
    }
}

// Compared letter for letter with the game's log, so a change to the wording in the game has to be
// made here too.
const char* const kNoVideo = "No video right now. Try again soon.";

// Clicks that open a screen are spaced out so it is up before the next one: the shop row clicks at
// 40, 100 and 150 of 180 frames. The two hint rows differ only in --ads and the expected refusal,
// which shows that the missing video, not --offline, causes it. The lambda at the end turns
// Case::name into the test's name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    NoDeadTaps, Refusal,
    ::testing::Values(Case{"APaidHintWithoutAVideo",
                           "--level 52 --offline --ads unavailable --frames 200",
                           {Click(100, kHint)},
                           kNoVideo,
                           "GamePlay",
                           {"UIGamePlay"},
                           "SETUP",
                           52},
                      Case{"SkipWithoutAVideoKeepsTheLevel",
                           "--level 52 --offline --ads unavailable --frames 200",
                           {Click(100, kSkip)},
                           kNoVideo,
                           "GamePlay",
                           {"UIGamePlay"},
                           "SETUP",
                           52},
                      Case{"TheLoseScreensSkipWithoutAVideo",
                           "--level 1 --offline --ads unavailable --frames 560",
                           {kUselessStroke, Click(500, kLoseSkip)},
                           kNoVideo,
                           "GamePlay",
                           {"UILose"},
                           "LOSE",
                           1},
                      Case{"AShopSkinBehindAVideo",
                           "--scene Home --ads unavailable --frames 180",
                           {Click(40, "Home/Canvas/Home/Body/Shop"),
                            Click(100, "Home/Canvas/Shop/Body/Board/TabFree"),
                            Click(150, "Home/Canvas/Shop/Body/Board/FreePage/Content/dalmatian/Claim")},
                           kNoVideo,
                           "Home",
                           {"UIShop"}},
                      Case{"AHintWithAVideoPlaysIt",
                           "--level 52 --offline --ads ready --frames 200",
                           {Click(100, kHint)},
                           nullptr,
                           "GamePlay",
                           {"UIGamePlay"},
                           "SETUP",
                           52},
                      Case{"RetryingTheConnectionWhileOffline",
                           "--scene Home --offline --frames 120",
                           {Click(60, "Home/Canvas/NoInternet/Body/Board/Reconnect")},
                           "Still offline. The levels play on without it.",
                           "Home",
                           {"UINoInternet"}},
                      Case{"TheOfflineBadgeInPlay",
                           "--level 5 --offline --frames 160",
                           {Click(60, "GamePlay/Shell/Canvas/NoInternet/Body")},
                           "Still offline. The levels play on without it.",
                           "GamePlay",
                           {"UINoInternet", "UIGamePlay"},
                           "SETUP",
                           5},
                      Case{"ALockedMapInTheStoryList",
                           "--scene Home --frames 150",
                           {Click(40, "Home/Canvas/Home/Body/Level"),
                            Click(110, "Home/Canvas/Story/Body/List/Content/Map2")},
                           "Locked! Win the map before it first.",
                           "Home",
                           {"UIStory"}},
                      Case{"TheComingSoonRow",
                           "--scene Home --frames 150",
                           {Click(40, "Home/Canvas/Home/Body/Level"),
                            Click(110, "Home/Canvas/Story/Body/List/Content/ComingSoon")},
                           "More levels are on the way!",
                           "Home",
                           {"UIStory"}},
                      Case{"ALockedLevelInTheList",
                           "--scene Home --frames 210",
                           {Click(40, "Home/Canvas/Home/Body/Level"),
                            Click(100, "Home/Canvas/Story/Body/List/Content/Map1"),
                            Click(170, "Home/Canvas/Level/Body/List/Content/Row2/Level3")},
                           "Locked! Win level 2 first.",
                           "Home",
                           {"UILevel"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
