// Every level of the shipped catalogue, replayed in the headless play scene: left alone it waits in SETUP
// with its countdown untouched; its solution wins after the whole countdown with the dog alive, the swarm
// out and every stroke drawn; its fail script loses the dog.

#include "engine/core/game_object.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/item_spider.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/shipped_levels.h"

using game::actors::Bee;
using game::actors::Beehive;
using game::actors::GAME_STATE;
using game::actors::GameStateName;
using game::actors::ItemSpiderCollider;
using game::progression::PassLevelStatus;

namespace game_test {
namespace {

// Each entry of support::ShippedLevels() becomes a test of its own with a fresh fixture; the
// parameter gives the level's number and the prefab name expected for it.
class LevelReplay : public GameplayFixture, public ::testing::WithParamInterface<support::ShippedLevel> {};

// Three attempts share one started level: an idle one, the solution and the fail script, with
// GameRestart and a wait for SETUP between them.
TEST_P(LevelReplay, IdleWaitsSolutionWinsFailLoses) {
    ASSERT_TRUE(StartAt(GetParam().number));
    // Ties the number to its prefab, so that a catalogue mix-up cannot let the later checks pass
    // on another level.
    ASSERT_EQ(Controller()->Session().GetLevelController()->GetGameObject()->Name(), GetParam().prefab);
    // Counted from the markers, not from the dogs present, so a dog that did not spawn shows up as
    // a mismatch.
    const int dogs = static_cast<int>(Controller()->Session().GetLevelController()->dogSpawn.size());
    ASSERT_GE(dogs, 1);
    EXPECT_EQ(Controller()->Session().GetLevelController()->Dogs().size(), static_cast<std::size_t>(dogs))
        << "the equipped skin's dog at each marker";
    world.Frames(600);
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::SETUP) << "without input the level waits for strokes";
    // Exact float equality holds because nothing has been subtracted yet: the value is still the
    // whole number of seconds it started from.
    EXPECT_EQ(Controller()->Session().TimeLevel(),
              static_cast<float>(Controller()->Session().GetLevelController()->Data().Time()))
        << "and its countdown never runs";
    EXPECT_TRUE(engine::FindObjectsOfType<Bee>().empty());

    Controller()->Session().GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::PLAY, 600)) << "the last stroke starts play";
    const int countdown = Controller()->Session().GetLevelController()->Data().Time();
    int frames = 0;
    // The bound of 2400 frames, 40 seconds, turns a level that never ends into a failed assertion
    // instead of a hang. The counter holds the frames spent in PLAY, so a countdown of 10 should
    // end it near 600, give or take two.
    for (; frames < 2400 && Controller()->GameState() == GAME_STATE::PLAY; ++frames)
        world.Frame();
    ASSERT_EQ(Controller()->GameState(), GAME_STATE::WIN) << GameStateName(Controller()->GameState());
    EXPECT_NEAR(frames, countdown * 60, 2) << "the dog survived the whole countdown";
    // Summed over the hives, since one alone may stay empty; without bees, surviving would prove
    // nothing.
    std::size_t released = 0;
    for (Beehive* hive : engine::FindObjectsOfType<Beehive>())
        released += hive->beesSpawned.size();
    EXPECT_GT(released, 0u) << "the swarm was out";
    // A level without spiders passes through this loop unchecked.
    for (ItemSpiderCollider* spider : engine::FindObjectsOfType<ItemSpiderCollider>())
        EXPECT_TRUE(spider->isAttacked) << "the spider caught the upper stroke and left the lid";
    EXPECT_EQ(Controller()->Session().GetLevelController()->DogsAlive(), dogs) << "every dog survived";
    EXPECT_GE(Controller()->Session().StarLevel(), 2);
    // A solution that wins with strokes to spare fails here.
    EXPECT_EQ(JX_PhysicsDraw2D::PD2_DrawingManager::Instance()->DrawnCountCurrent(),
              Controller()->Session().GetLevelController()->Data().DrawCount());

    Controller()->Session().GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    ASSERT_TRUE(PlayScript("fail"));
    // Waits straight for LOSE, so the 2400 frames cover both the drawing and the play.
    ASSERT_TRUE(RunUntil(GAME_STATE::LOSE, 2400)) << GameStateName(Controller()->GameState());
    // With two dogs one must still be alive, with one dog none.
    EXPECT_EQ(Controller()->Session().GetLevelController()->DogsAlive(), dogs - 1) << "the first sting loses";
    // Calling back() on an empty vector is undefined, hence the fatal check first. The last record
    // belongs to the lost attempt.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().status, PassLevelStatus::Fail);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(support::ShippedLevels()),
                         support::LevelNamer{});

class LevelBadInput : public GameplayFixture {};

TEST_F(LevelBadInput, ASkinWithoutADogTemplateWarnsOnceNamingTheLevelAndPlaysOn) {
    ASSERT_FALSE(support::ShippedLevels().empty());
    const support::ShippedLevel& level = support::ShippedLevels().front();
    support::AssetRoot assets;
    // Written before StartAt so the level loads with it: valid JSON, but an object without any
    // components.
    assets.Write("Dogs/corgi.json", R"({"name": "NotADog"})"); // the equipped skin's dog
    ASSERT_TRUE(StartAt(level.number));
    EXPECT_TRUE(Controller()->Session().GetLevelController()->Dogs().empty());
    // Taken once the level is up, so the difference below leaves out warnings logged while it
    // loaded.
    const std::size_t before = engine::Log::Count(engine::LogLevel::Warning);
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::WIN, 2400)) << "no dog to lose";
    // The win flow's own two lines about the promotion popup are warnings by design; nothing else warns.
    std::size_t warnings = engine::Log::Count(engine::LogLevel::Warning) - before;
    // The total comes from a counter, the promotion lines from the last 200 log lines: three
    // warnings with two promotion lines leave the one expected.
    std::size_t promotion = 0;
    for (const engine::LogLine& line : engine::Log::TailLines(200))
        if (line.level == engine::LogLevel::Warning && line.text.starts_with("=====")) ++promotion;
    EXPECT_EQ(warnings - promotion, 1u);
    EXPECT_TRUE(support::LogHas(level.prefab + ": no dog template", 50));
    for (Bee* bee : engine::FindObjectsOfType<Bee>())
        EXPECT_TRUE(bee->stopped) << "a bee without a dog stops";
}

} // namespace
} // namespace game_test
