#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/progression/data_manager.h"
#include "game/progression/system_variables.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"
#include "tests/support/log_lines.h"

using game::actors::GAME_STATE;
using game::gameplay::DataInLevel;
using game::gameplay::LevelController;
using game::progression::DataManager;
using game::progression::PassLevelStatus;
using game::progression::SystemVariables;

using game::actors::GAME_STATE;
using game::gameplay::DataInLevel;
using game::gameplay::LevelController;
using game::progression::DataManager;
using game::progression::PassLevelStatus;
using game::progression::SystemVariables;

namespace game_test {
namespace {

class Gameplay : public GameplayFixture {};

TEST_F(Gameplay, FirstStartLoadsLevelOneIntoSetup) {
    ASSERT_TRUE(StartAt());
    EXPECT_EQ(Catalogue().LevelCurrent(), 1);
    ASSERT_NE(Controller()->GetLevelController(), nullptr);
    EXPECT_EQ(Controller()->GetLevelController()->DogsAlive(), 1);
    EXPECT_EQ(Controller()->StarLevel(), 3);
    EXPECT_FLOAT_EQ(Controller()->TimeLevel(), 8.0f);
    EXPECT_EQ(JX_PhysicsDraw2D::PD2_DrawingManager::Instance()->drawnCountMax, 1);
}

TEST_F(Gameplay, StarThresholdsAreFractionsOfTheInkAndEqualityEarnsTheHigherRating) {
    ASSERT_TRUE(StartAt());
    const DataInLevel& data = Controller()->GetLevelController()->Data();
    ASSERT_EQ(data.star3, 70);
    ASSERT_EQ(data.star2, 40);
    ASSERT_EQ(data.drawLengthMax, 20);
    EXPECT_FLOAT_EQ(data.DrawLengthStar3(), 14);
    EXPECT_FLOAT_EQ(data.DrawLengthStar2(), 8);
    struct Case {
        float used;
        int stars;
    };
    for (Case c : {Case{0, 3}, Case{6, 3}, Case{6.01f, 2}, Case{12, 2}, Case{12.01f, 1}, Case{20, 1}})
        EXPECT_EQ(Controller()->GetStarLevel(c.used, 20), c.stars) << c.used;
}

TEST_F(Gameplay, SettingTheCurrentStateDispatchesNothing) {
    ASSERT_TRUE(StartAt());
    int wins = 0;
    auto counter = std::make_shared<int>(0);
    Controller()->Event().AddListening(GAME_STATE::WIN, Core::Delegate<>([&wins] { ++wins; }));
    Controller()->SetGameState(GAME_STATE::SETUP);
    Controller()->SetGameState(GAME_STATE::WIN);
    Controller()->SetGameState(GAME_STATE::WIN);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(records.size(), 1u) << "one pass record: the win sequence ran once";
}

TEST_F(Gameplay, WInSetupWinsWithThreeStarsAndRecordsTheFullCountdown) {
    ASSERT_TRUE(StartAt());
    SystemVariables::IsHackOwner = true; // the W key is a developer shortcut
    input.SetScript([] {
        std::string error;
        return engine::input::ScriptPlayer::Parse(R"({"frame":0,"key":"W"})", "w", error);
    }());
    ASSERT_TRUE(RunUntil(GAME_STATE::WIN, 5));
    EXPECT_EQ(Controller()->StarLevel(), 3);
    EXPECT_EQ(Catalogue().GetLevelObject(1)->Star(), 3);
    EXPECT_EQ(Catalogue().LevelMax(), 2);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].duration, 8);
    EXPECT_EQ(records[0].status, PassLevelStatus::Pass);
    SystemVariables::IsHackOwner = false;
}

TEST_F(Gameplay, SkipOnTheLastLevelRecordsItAndReplaysIt) {
    ASSERT_TRUE(StartAt());
    const int last = Catalogue().TotalLevel();
    ASSERT_TRUE(StartAt(last));
    ASSERT_EQ(Catalogue().LevelCurrent(), last);
    Controller()->SkipLevel();
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE);
    EXPECT_EQ(Catalogue().GetLevelObject(last)->Star(), 1);
    EXPECT_EQ(Catalogue().LevelCurrent(), last);
    EXPECT_EQ(Catalogue().LevelMax(), last);
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    // Level templates are named after their file, which need not follow the running number.
    EXPECT_EQ(Controller()->GetLevelController()->GetGameObject()->Name(),
              Catalogue().GetLevelObject(last)->Prefab());
    EXPECT_EQ(Controller()->GetGameObject()->GetComponentsInChildren<LevelController>().size(), 1u);
}

TEST_F(Gameplay, NextLevelAfterAWinLoadsTheFollowingLevel) {
    ASSERT_TRUE(StartAt());
    Controller()->SetGameState(GAME_STATE::WIN);
    Controller()->GameNextLevel();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    EXPECT_EQ(Catalogue().LevelCurrent(), 2);
    EXPECT_EQ(Controller()->GetLevelController()->GetGameObject()->Name(), "Level2");
}

TEST_F(Gameplay, ASecondDataManagerDestroysItselfWithoutReinitialisingTheCatalogue) {
    ASSERT_TRUE(StartAt());
    DataManager* first = DataManager::Instance();
    Catalogue().HackLevel(3);
    ASSERT_EQ(Catalogue().SetLevelCurrent(2), 2);
    ASSERT_TRUE(StartAt()) << "the scene again, with its own copy of the data manager";
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(Catalogue().LevelCurrent(), 2) << "a second Init would have resumed at LevelMax";
    EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
}

TEST_F(Gameplay, ABrokenLevelDocumentLeavesTheStateAtNoneWithAnErrorNamingTheFile) {
    {
        support::AssetRoot assets;
        assets.Write("Levels/Map1/Level2.json",
                     R"({"name": "Level2", "components": [{"type": "NoSuchComponent"}]})");
        engine::Log::SetEcho(false);
        ASSERT_TRUE(StartAt(2) == false);
        engine::Log::SetEcho(true);
        EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE);
        EXPECT_TRUE(support::LogHas("Level2.json", 20));
    }
    // The game stays responsive: another level loads in the same scene.
    Catalogue().SetLevelCurrent(1);
    Controller()->GameRestart();
    EXPECT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
}

} // namespace
} // namespace game_test
