/*
 * Plays the gameplay scene headlessly and checks the level session against the catalogue of
 * levels. StartAt loads the scene and runs it to SETUP; the tests then change the state, skip,
 * restart or ask for another level, and run frames until SETUP comes back where a load follows.
 * The session holds the level being played, while the catalogue holds stored progress, stars and
 * the hint rules. Both are reached through static instances, so the tests start the scene before
 * touching either.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/progression/data_manager.h"
#include "game/progression/system_variables.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/shipped_levels.h"

#include <fstream>

using game::actors::GAME_STATE;
using game::gameplay::DataInLevel;
using game::gameplay::LevelController;
using game::progression::DataManager;
using game::progression::PassLevelStatus;
using game::progression::SystemVariables;

namespace game_test {
namespace {

class Gameplay : public GameplayFixture {
protected:
    // Needs a loaded scene, since it goes through the controller's instance.
    static game::gameplay::LevelSession& Session() { return Controller()->Session(); }
};

TEST_F(Gameplay, FirstStartLoadsLevelOneIntoSetup) {
    ASSERT_TRUE(StartAt());
    EXPECT_EQ(Catalogue().LevelCurrent(), 1);
    ASSERT_NE(Controller()->Session().GetLevelController(), nullptr);
    EXPECT_EQ(Controller()->Session().GetLevelController()->DogsAlive(), 1);
    EXPECT_EQ(Controller()->Session().StarLevel(), 3);
    EXPECT_FLOAT_EQ(Controller()->Session().TimeLevel(), 8.0f);
    EXPECT_EQ(JX_PhysicsDraw2D::PD2_DrawingManager::Instance()->drawnCountMax, 1);
}

TEST_F(Gameplay, StarThresholdsAreFractionsOfTheInkAndEqualityEarnsTheHigherRating) {
    ASSERT_TRUE(StartAt());
    const DataInLevel& data = Controller()->Session().GetLevelController()->Data();
    ASSERT_EQ(data.star3, 70);
    ASSERT_EQ(data.star2, 40);
    ASSERT_EQ(data.drawLengthMax, 20);
    EXPECT_FLOAT_EQ(data.DrawLengthStar3(), 14);
    EXPECT_FLOAT_EQ(data.DrawLengthStar2(), 8);
    struct Case {
        float used;
        int stars;
    };
    // The rating compares the ink left with the thresholds 14 and 8. Using 6 of 20 leaves exactly
    // 14 and keeps three stars, 6.01 leaves 13.99 and drops to two; 12 leaves 8 for two, 12.01
    // drops to one. Using all the ink still earns one star.
    for (Case c : {Case{0, 3}, Case{6, 3}, Case{6.01f, 2}, Case{12, 2}, Case{12.01f, 1}, Case{20, 1}})
        EXPECT_EQ(Controller()->Session().GetStarLevel(c.used, 20), c.stars) << c.used;
}

TEST_F(Gameplay, SettingTheCurrentStateDispatchesNothing) {
    ASSERT_TRUE(StartAt());
    int wins = 0;
    auto counter = std::make_shared<int>(0);
    Controller()->Session().Event().AddListening(GAME_STATE::WIN, Core::Delegate<>([&wins] { ++wins; }));
    // StartAt ended in SETUP, so this asks for the state already held. Of the two WIN requests
    // below, the first is a change and the second is not.
    Controller()->Session().SetGameState(GAME_STATE::SETUP);
    Controller()->Session().SetGameState(GAME_STATE::WIN);
    Controller()->Session().SetGameState(GAME_STATE::WIN);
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
    EXPECT_EQ(Controller()->Session().StarLevel(), 3);
    EXPECT_EQ(Catalogue().GetLevelObject(1)->Star(), 3);
    EXPECT_EQ(Catalogue().LevelMax(), 2);
    ASSERT_EQ(records.size(), 1u);
    // Level one's full time of 8 seconds: the win comes straight from SETUP, before play has taken
    // anything off the countdown.
    EXPECT_EQ(records[0].duration, 8);
    EXPECT_EQ(records[0].status, PassLevelStatus::Pass);
    SystemVariables::IsHackOwner = false;
}

TEST_F(Gameplay, SkipOnTheLastLevelRecordsItAndReplaysIt) {
    // The catalogue's size can be read only after a start, so the scene is loaded twice: once to
    // learn the last level's number and once to enter it.
    ASSERT_TRUE(StartAt());
    const int last = Catalogue().TotalLevel();
    ASSERT_TRUE(StartAt(last));
    ASSERT_EQ(Catalogue().LevelCurrent(), last);
    Controller()->Session().SkipLevel();
    // The skip drops the state to NONE at once; the level is set up during later frames, hence the
    // run to SETUP below.
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE);
    EXPECT_EQ(Catalogue().GetLevelObject(last)->Star(), 1);
    EXPECT_EQ(Catalogue().LevelCurrent(), last);
    EXPECT_EQ(Catalogue().LevelMax(), last);
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    // Level templates are named after their file, which need not follow the running number.
    EXPECT_EQ(Controller()->Session().GetLevelController()->GetGameObject()->Name(),
              Catalogue().GetLevelObject(last)->Prefab());
    // A single level controller below the scene's controller means the skipped level was removed
    // and not left beside its replacement.
    EXPECT_EQ(Controller()->GetGameObject()->GetComponentsInChildren<LevelController>().size(), 1u);
}

TEST_F(Gameplay, NextLevelAfterAWinLoadsTheFollowingLevel) {
    ASSERT_TRUE(StartAt());
    Controller()->Session().SetGameState(GAME_STATE::WIN);
    Controller()->Session().GameNextLevel();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    EXPECT_EQ(Catalogue().LevelCurrent(), 2);
    EXPECT_EQ(Controller()->Session().GetLevelController()->GetGameObject()->Name(), "Level2");
}

TEST_F(Gameplay, ASecondDataManagerDestroysItselfWithoutReinitialisingTheCatalogue) {
    ASSERT_TRUE(StartAt());
    DataManager* first = DataManager::Instance();
    // Moves the current level away from the furthest one. Were the two equal, a second
    // initialisation would arrive at the same number and go unnoticed.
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
        // The echo is off around an expected error. The log still records the line, which LogHas
        // relies on.
        engine::Log::SetEcho(false);
        ASSERT_TRUE(StartAt(2) == false);
        engine::Log::SetEcho(true);
        EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE);
        EXPECT_TRUE(support::LogHas("Level2.json", 20));
    }
    // The game stays responsive: another level loads in the same scene.
    Catalogue().SetLevelCurrent(1);
    Controller()->Session().GameRestart();
    EXPECT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
}

TEST_F(Gameplay, TheHandedLevelIsUnlockedOnceAndTheSessionPlaysItsOwnNumber) {
    ASSERT_TRUE(StartAt(7));
    EXPECT_EQ(Session().Level(), 7);
    EXPECT_EQ(Catalogue().LevelMax(), 7) << "unlocked up to the level asked for";
    EXPECT_EQ(Catalogue().LevelCurrent(), 7);
    EXPECT_EQ(Session().GetLevelController()->GetGameObject()->Name(), "Level7");
    // The stored number is progress, not the channel: a restart replays the level the session holds.
    Catalogue().SetLevelCurrentValue(1);
    Session().GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 60));
    EXPECT_EQ(Session().GetLevelController()->GetGameObject()->Name(), "Level7");
    EXPECT_FALSE(game::StartLevelRefused());
}

TEST_F(Gameplay, UnlockingUpToALevelNeverLowersTheFurthestLevelAndRefusesLevelsOutsideTheCatalogue) {
    ASSERT_TRUE(StartAt());
    const int total = Catalogue().TotalLevel();
    struct Case {
        int storedMax;
        int asked;
        bool unlocked;
        int max;
        int current;
    };
    // Asking for 5 with a maximum of 1 raises both numbers to 5. Asking for 3 with a maximum of 9
    // moves the current level alone, and asking for the maximum itself is accepted. Level 0 and
    // one past the total are refused and leave both numbers at 2.
    for (Case c : {Case{1, 5, true, 5, 5}, Case{9, 3, true, 9, 3}, Case{4, 4, true, 4, 4},
                   Case{2, 0, false, 2, 2}, Case{2, total + 1, false, 2, 2}}) {
        // Both stored numbers are set again for each case, so none inherits progress from the case
        // before.
        Catalogue().SetLevelMax(c.storedMax);
        Catalogue().SetLevelCurrentValue(c.storedMax);
        EXPECT_EQ(Catalogue().UnlockUpTo(c.asked), c.unlocked) << c.asked;
        EXPECT_EQ(Catalogue().LevelMax(), c.max) << c.asked;
        EXPECT_EQ(Catalogue().LevelCurrent(), c.current) << c.asked;
    }
}

TEST_F(Gameplay, TheShippedCatalogueGrantsTheHintFreeOnLevelsTwoAndThreeWithTheHandAtOnceUpToFour) {
    struct Case {
        int level;
        bool free;
        bool handAtOnce;
    };
    // Level 4 tells the two rules apart: the hand comes at once although the hint is not free.
    for (Case c : {Case{1, false, false}, Case{2, true, true}, Case{3, true, true}, Case{4, false, true},
                   Case{5, false, false}}) {
        ASSERT_TRUE(StartAt(c.level));
        ASSERT_EQ(Session().Level(), c.level);
        EXPECT_EQ(Session().CheckHintFree(), c.free) << c.level;
        EXPECT_EQ(Session().CheckShowHintTUT(), c.handAtOnce) << c.level;
    }
}

TEST_F(Gameplay, TheHintRulesFollowTheCatalogueEntryNotTheLevelNumber) {
    std::ifstream file(support::CatalogueFile());
    engine::Json document = engine::Json::parse(file);
    for (engine::Json& component : document["components"]) {
        if (component["type"] != "DataLevelController") continue;
        // A reference into the parsed document, so the edits below change what dump writes. The
        // array counts from zero: index 1 is level 2, which loses both hint rules, and index 6 is
        // level 7, which is given them.
        engine::Json& levels = component["maps"][0]["levels"];
        levels[1].erase("hintFree");
        levels[1].erase("showHintTUT");
        levels[6]["hintFree"] = true;
        levels[6]["showHintTUT"] = true;
    }
    support::AssetRoot assets;
    // Written before the first start, because the data manager is initialised once and then kept
    // when the scene loads again.
    assets.Write("Data/DataManager.json", document.dump());
    ASSERT_TRUE(StartAt(7));
    EXPECT_TRUE(Session().CheckHintFree());
    EXPECT_TRUE(Session().CheckShowHintTUT());
    ASSERT_TRUE(StartAt(2));
    EXPECT_FALSE(Session().CheckHintFree());
    EXPECT_FALSE(Session().CheckShowHintTUT());
}

} // namespace
} // namespace game_test
