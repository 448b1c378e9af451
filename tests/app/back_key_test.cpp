// The back key from the outside, one headless run per case: on every kind of panel, in play and at Home,
// Escape closes what is on top (an advertisement first), goes back one screen when nothing is, asks
// before leaving a level in play, and never loses a win: the rating prompt closed by the key records
// the win exactly as its close button does.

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
// Short names for the builders of script lines; the first argument of each is the frame at which
// the click or key press happens.
constexpr auto Click = support::ClickLine;
constexpr auto Key = support::KeyLine;

/// The shipped script of level `n` (`kind` "solution" or "fail"); with --level its frames count from SETUP.
std::vector<std::string> Shipped(int n, const std::string& kind) {
    // A map folder holds 20 levels. Level 20 gives 19 / 20 + 1 = Map1 and level 60 gives 59 / 20 +
    // 1 = Map3; without the - 1, level 60 would be looked up in Map4.
    std::ifstream in(std::string(INK_SOURCE_DIR) + "/assets/Levels/Map" + std::to_string((n - 1) / 20 + 1) +
                     "/Level" + std::to_string(n) + "." + kind + ".jsonl");
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty script and no error here; the run then goes on
    // without the shipped input.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Joins a shipped script and a case's own lines, in that order. Both operands are std types, so
// argument-dependent lookup would not find this operator; it must stay visible in this namespace,
// above its uses.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One run and what its final report must show. The cases fill it by position, so a member inserted
// in the middle shifts the initializers after it; add new ones at the end, with a default, and
// existing cases stay valid.
struct Case {
    const char* name;
    std::string args; // besides --headless, the data directory and the report
    std::vector<std::string> script;
    bool giftDue = false; // Home opens on the daily gift (else this week's gifts are taken)
    const char* scene;
    // Panels that must be on screen at the end, and panels that must not be. A panel in neither
    // list is not checked.
    std::vector<const char*> showing, gone;
    int levelCurrent = 0, levelMax = 0, starTotal = -1; // 0 / -1: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Case's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest builds a new fixture for each case, so each run has its own TempDir object for its
// data and report.
struct BackKey : ::testing::TestWithParam<Case> {
    support::TempDir temp;
};

// Runs the game once and judges just the report, so an effect of Escape shows up as the final
// scene, panels and progress. A case's --frames must therefore leave room after the last input for
// a panel to close or a scene to load.
TEST_P(BackKey, TakesTheTopMostThingAndKeepsEveryWin) {
    const Case& c = GetParam();
    const fs::path data = temp.Path() / "data";
    // Has to come before the run, which starts from this data directory. With the week's gifts
    // taken, the daily gift does not open over Home, where it would be on top and take the key
    // meant for another panel.
    if (!c.giftDue) support::SeedPrefs(data, support::TheWeeksGiftsTaken());
    support::ReportedRun run = support::RunHeadless(temp.Path(), data, c.args, c.script);
    // Stops before the report is read if the run failed. The message keeps the last 2000
    // characters of output; the subtraction is done only for longer output, as the unsigned size
    // would wrap otherwise.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    const engine::Json& r = run.report;
    // Indexing a const Json that is not an object throws, so this check comes before the first
    // lookup.
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], c.scene) << r["panels"];
    for (const char* panel : c.showing)
        EXPECT_TRUE(Showing(r, panel)) << panel << " missing from " << r["panels"];
    for (const char* panel : c.gone)
        EXPECT_FALSE(Showing(r, panel)) << panel << " still in " << r["panels"];
    if (c.levelCurrent) {
        EXPECT_EQ(r["levelCurrent"], c.levelCurrent);
    }
    // Shows whether a win was recorded: winning level 9 expects 10 and level 5 expects 6, while
    // the rewarded video closed early on level 5 still expects 5.
    if (c.levelMax) {
        EXPECT_EQ(r["levelMax"], c.levelMax);
    }
    // Compared with 0 rather than tested for truth, so that a case can also demand a total of 0
    // stars.
    if (c.starTotal >= 0) {
        EXPECT_EQ(r["starTotal"], c.starTotal);
    }
}

// Clicks name a button by its full path from the scene down, so renaming or moving an object along
// one of these paths breaks the cases that use it.
const std::string kSkip = "GamePlay/Canvas/UIGamePlay/Top/Skip";
const std::string kLeave = "GamePlay/Shell/Canvas/LeaveLevel/Body/Board/Leave";
const std::string kNext = "GamePlay/Canvas/UIWin/Body/Buttons/Next";
const std::string kLoseShop = "GamePlay/Canvas/UILose/Body/Shop";

// Frame numbers are tuned to the scripts: in the level 5 win, the shipped solution plays first,
// Escape comes at 1150, when the win screen is up, and the run ends at 1400, after Home has
// loaded. A slower animation or a longer solution means moving both numbers. Advertisements are
// unavailable except in the rewarded video case, so none lies on top to take the key first. The
// lambda at the end turns each case's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryPanel, BackKey,
    ::testing::Values(
        // In play.
        Case{"RatingPromptClosesAndTheWinIsKept",
             "--level 9 --offline --ads unavailable --frames 1300",
             Shipped(9, "solution") + std::vector<std::string>{Key(1000, "Escape")},
             false,
             "GamePlay",
             {"UIWin"},
             {"UIRate"},
             9,
             10,
             3},
        Case{"WhileDrawingItAsksBeforeLeaving",
             "--level 5 --ads unavailable --frames 200",
             {Key(60, "Escape")},
             false,
             "GamePlay",
             {"UILeaveLevel", "UIGamePlay"},
             {},
             5},
        Case{"OfflineItStillAsksAndTheBadgeStays",
             "--level 5 --offline --ads unavailable --frames 200",
             {Key(60, "Escape")},
             false,
             "GamePlay",
             {"UILeaveLevel", "UIGamePlay", "UINoInternet"},
             {},
             5},
        Case{"TheQuestionClosesOnASecondPress",
             "--level 5 --ads unavailable --frames 220",
             {Key(60, "Escape"), Key(120, "Escape")},
             false,
             "GamePlay",
             {"UIGamePlay"},
             {"UILeaveLevel"},
             5},
        Case{"LeaveGoesHome",
             "--level 5 --ads unavailable --frames 320",
             {Key(60, "Escape"), Click(120, kLeave)},
             false,
             "Home",
             {"UIHome"},
             {},
             5},
        Case{"TheWinScreenGoesHomeWithTheWinSaved",
             "--level 5 --ads unavailable --frames 1400",
             Shipped(5, "solution") + std::vector<std::string>{Key(1150, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {},
             5,
             6,
             3},
        Case{"TheLoseScreenGoesHome",
             "--level 3 --ads unavailable --frames 1100",
             Shipped(3, "fail") + std::vector<std::string>{Key(850, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {},
             3},
        Case{"TheShopOverTheLoseScreenCloses",
             "--level 3 --ads unavailable --frames 1100",
             Shipped(3, "fail") + std::vector<std::string>{Click(850, kLoseShop), Key(950, "Escape")},
             false,
             "GamePlay",
             {"UILose"},
             {"UIShop"},
             3},
        // Closed early, the video grants nothing: without the key its end would have skipped to level 6.
        Case{"ARewardedVideoClosesWithoutItsReward",
             "--level 5 --ads ready --frames 600",
             {Click(100, kSkip), Key(150, "Escape")},
             false,
             "GamePlay",
             {"UIGamePlay"},
             {},
             5,
             5},
        Case{"TheLastLevelsNextShowsComingSoon",
             "--level 60 --ads unavailable --frames 2700",
             Shipped(60, "solution") + std::vector<std::string>{Click(2600, kNext)},
             false,
             "GamePlay",
             {"PopupComingSoon"},
             {"UIWin"},
             60},
        Case{"ComingSoonGoesHome",
             "--level 60 --ads unavailable --frames 2900",
             Shipped(60, "solution") + std::vector<std::string>{Click(2600, kNext), Key(2680, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {},
             60},
        // At Home.
        Case{"TheDailyGiftCloses",
             "--scene Home --ads unavailable --frames 200",
             {Key(120, "Escape")},
             true,
             "Home",
             {"UIHome"},
             {"UIDailyGift"}},
        Case{"TheSkinRewardCloses",
             "--scene Home --ads unavailable --frames 320",
             {Click(120, "Home/Canvas/DailyGift/Body/Board/Day1"), Key(240, "Escape")},
             true,
             "Home",
             {"UIDailyGift"},
             {"UIRewardSkin"}},
        Case{"TheShopCloses",
             "--scene Home --ads unavailable --frames 240",
             {Click(60, "Home/Canvas/Home/Body/Shop"), Key(150, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {"UIShop"}},
        Case{"TheSettingsClose",
             "--scene Home --ads unavailable --frames 240",
             {Click(60, "Home/Canvas/Home/Body/Setting"), Key(150, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {"UISetting"}},
        Case{"TheLevelListGoesBackToTheStoryList",
             "--scene Home --ads unavailable --frames 300",
             {Click(60, "Home/Canvas/Home/Body/Level"),
              Click(140, "Home/Canvas/Story/Body/List/Content/Map1"), Key(220, "Escape")},
             false,
             "Home",
             {"UIStory"},
             {"UILevel"}},
        Case{"TheStoryListGoesBackHome",
             "--scene Home --ads unavailable --frames 240",
             {Click(60, "Home/Canvas/Home/Body/Level"), Key(150, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {"UIStory"}},
        Case{"TheOfflineNoticeClosesAndStaysClosedWhileOffline",
             "--scene Home --offline --ads unavailable --frames 260",
             {Key(60, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {"UINoInternet"}},
        Case{"HomeItselfStays",
             "--scene Home --ads unavailable --frames 200",
             {Key(120, "Escape")},
             false,
             "Home",
             {"UIHome"},
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
