// The dog collection from the outside, one data directory across runs: wins earn a star skin, the shop
// claims and equips it and the next level spawns it; the daily gift walks over set dates.

#include "tests/support/headless_game.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using support::Showing;

struct Collection : ::testing::Test {
    support::TempDir temp;

    /// Runs the game headless in this test's data directory; the report it wrote.
    engine::Json Game(const std::string& args, const std::vector<std::string>& script = {}) {
        support::ReportedRun run = support::RunHeadless(temp.Path(), temp / "data", args, script);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.report;
    }
    static std::string Click(int frame, const std::string& path) {
        return support::ClickLine(frame, "Home/Canvas/" + path);
    }
};

TEST_F(Collection, WinsEarnAStarSkinTheShopEquipsItAndTheNextLevelSpawnsIt) {
    for (int level : {1, 2}) {
        engine::Json won =
            Game("--level " + std::to_string(level) + " --replay solution --until WIN --max-frames 4000");
        EXPECT_EQ(won["gameState"], "WIN");
        EXPECT_EQ(won["dogSkin"], "corgi");
    }
    // Six stars reach the husky's five: the star page offers it; a watched video claims it, Use puts it on.
    const std::vector<std::string> claim = {Click(40, "DailyGift/Body/Close"), Click(100, "Home/Body/Shop"),
                                            Click(200, "Shop/Body/Board/StarPage/Content/husky/Claim")};
    // A copy of the player stopped before Use: the reward popup is on screen and the report says so.
    fs::copy(temp / "data", temp / "peek", fs::copy_options::recursive);
    support::ReportedRun peek =
        support::RunHeadless(temp.Path(), temp / "peek",
                             "--scene Home --frames 630 --ads ready --clock 2027-01-05T10:00:00", claim);
    EXPECT_TRUE(Showing(peek.report, "UIRewardSkin")) << peek.report["panels"];
    std::vector<std::string> claimAndUse = claim;
    claimAndUse.push_back(Click(640, "RewardSkin/Body/Bottom/Use"));
    engine::Json home =
        Game("--scene Home --frames 720 --ads ready --clock 2027-01-05T10:00:00", claimAndUse);
    EXPECT_EQ(home["dogSkin"], "husky");
    EXPECT_EQ(home["prefs"]["Dog.Skin.husky.Own"], 1);
    engine::Json next = Game("--level 3 --frames 60");
    EXPECT_EQ(next["dogSkin"], "husky");
    EXPECT_EQ(next["gameState"], "SETUP");
}

TEST_F(Collection, TheDailyGiftGivesOneDogADayAndAMissedDayOnlyDelaysIt) {
    const std::string day1 = "DailyGift/Body/Board/Day1", use = "RewardSkin/Body/Bottom/Use";
    engine::Json first =
        Game("--scene Home --frames 200 --clock 2027-01-05T10:00:00", {Click(60, day1), Click(140, use)});
    EXPECT_EQ(first["dogSkin"], "beagle");
    EXPECT_EQ(first["prefs"]["Brizzolan.DailyGift.DayOfWeek"], 2);
    // Later the same day Home opens on the home screen: nothing is due.
    engine::Json again = Game("--scene Home --frames 60 --clock 2027-01-05T22:00:00");
    EXPECT_TRUE(Showing(again, "UIHome"));
    EXPECT_FALSE(Showing(again, "UIDailyGift"));
    // Three days later the second gift is due, not the fourth; it asks for a video.
    engine::Json later = Game("--scene Home --frames 700 --ads ready --clock 2027-01-08T09:00:00",
                              {Click(60, "DailyGift/Body/Board/Day2"), Click(620, use)});
    EXPECT_EQ(later["dogSkin"], "shiba");
    EXPECT_EQ(later["prefs"]["Brizzolan.DailyGift.DayOfWeek"], 3);
    EXPECT_EQ(later["prefs"]["Brizzolan.DailyGift.Day-4.Claimed"], nullptr);
}

TEST_F(Collection, ABadClockIsRefused) {
    support::GameRun run =
        support::LaunchGame("--headless --clock 2027-02-30T10:00:00", support::kSilentDriversEnv);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--clock takes an ISO 8601"), std::string::npos) << run.output;
}

} // namespace
