#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/progression/data_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(Controller()->GetLevelController()->GetGameObject()->Name(), "Level" + std::to_string(last));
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

class ShippedLevel : public GameplayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, SolutionWinsAndTheFailScriptLoses) {
    ASSERT_TRUE(StartAt(GetParam()));
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::WIN, 1500)) << GameStateName(Controller()->GameState());
    const int dogs = static_cast<int>(Controller()->GetLevelController()->dogSpawn.size());
    EXPECT_EQ(Controller()->GetLevelController()->DogsAlive(), dogs) << "every dog survived";
    EXPECT_GE(Controller()->StarLevel(), 2);
    EXPECT_EQ(JX_PhysicsDraw2D::PD2_DrawingManager::Instance()->DrawnCountCurrent(),
              Controller()->GetLevelController()->Data().DrawCount());

    Controller()->GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    ASSERT_TRUE(PlayScript("fail"));
    ASSERT_TRUE(RunUntil(GAME_STATE::LOSE, 1500)) << GameStateName(Controller()->GameState());
    EXPECT_EQ(Controller()->GetLevelController()->DogsAlive(), dogs - 1) << "the first sting loses";
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().status, PassLevelStatus::Fail);
}

INSTANTIATE_TEST_SUITE_P(Map1, ShippedLevel, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(Gameplay, ABrokenLevelDocumentLeavesTheStateAtNoneWithAnErrorNamingTheFile) {
    engine::testing::TempDir root;
    std::filesystem::create_directories(root.Path() / "Levels" / "Map1");
    std::ofstream(root.Path() / "Levels" / "Map1" / "Level2.json")
        << R"({"name": "Level2", "components": [{"type": "NoSuchComponent"}]})";
    auto roots = engine::Resources::Roots();
    std::vector<std::string> patched{root.Path().string()};
    patched.insert(patched.end(), roots.begin(), roots.end());
    engine::Resources::SetRoots(patched);
    engine::Log::SetEcho(false);
    ASSERT_TRUE(StartAt(2) == false);
    engine::Log::SetEcho(true);
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE);
    bool named = false;
    for (const auto& line : engine::Log::Tail(20))
        named = named || line.find("Level2.json") != std::string::npos;
    EXPECT_TRUE(named);
    // The game stays responsive: another level loads in the same scene.
    engine::Resources::SetRoots(roots);
    Catalogue().SetLevelCurrent(1);
    Controller()->GameRestart();
    EXPECT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
}

} // namespace
} // namespace game_test
