// Headless replays of the first map's levels 6–20 through the gameplay scene, with the catalogue and the
// equipped dog those levels are authored for laid over the shipped resources.

#include "engine/anim/register.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/register.h"
#include "engine/render/display.h"
#include "engine/tween/register.h"
#include "engine/ui/register.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/item_spider.h"
#include "game/actors/register.h"
#include "level_overlay.h"
#include "tests/game/gameplay/gameplay_fixture.h"

#include <cstdlib>
#include <fstream>

namespace game_test {
namespace {

using actors_test::kFirstActorLevel;
using actors_test::kLastActorLevel;

// The parameter is the level number passed to StartAt. SetUp registers the component types and
// writes the overlay before a level is loaded, then changes the resource roots for the length of
// one test.
class ActorLevel : public GameplayFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        engine::anim::RegisterComponents();
        engine::tween::RegisterComponents();
        engine::ui::RegisterComponents();
        engine::audio::RegisterComponents();
        RegisterActorComponents();
        actors_test::WriteActorLevelOverlay(overlay.Path());
        roots = engine::Resources::Roots();
        // The overlay folder goes in front and the old roots stay behind it, so what the overlay
        // does not hold can still be found in the shipped folders.
        std::vector<std::string> patched{overlay.Path().string()};
        patched.insert(patched.end(), roots.begin(), roots.end());
        engine::Resources::SetRoots(patched);
    }
    void TearDown() override {
        // The global root list must go back to the saved one here, or it would still name the
        // overlay folder after this fixture and its TempDir are gone.
        engine::Resources::SetRoots(roots);
        GameplayFixture::TearDown();
    }

    engine::testing::TempDir overlay;
    std::vector<std::string> roots;
};

// googletest does not let TEST_P and TEST_F share a suite, so the unparameterised test needs a
// class of its own. It must not call GetParam, because a TEST_F has no parameter.
class ActorLevelBadInput : public ActorLevel {};

TEST_P(ActorLevel, SolutionWinsFailLosesAndIdleStaysInSetup) {
    ASSERT_TRUE(StartAt(GetParam()));
    EXPECT_EQ(Controller()->GetLevelController()->Dogs().size(), 1u) << "the equipped skin's dog";
    world.Frames(600);
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::SETUP) << "without input the level waits for strokes";
    EXPECT_EQ(Controller()->TimeLevel(),
              static_cast<float>(Controller()->GetLevelController()->Data().Time()))
        << "and its countdown never runs";
    EXPECT_TRUE(engine::FindObjectsOfType<Bee>().empty());

    Controller()->GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::PLAY, 600)) << "the last stroke starts play";
    // Frames are counted only while the state is PLAY, so a countdown of 10 should end near frame
    // 600. The cap of 2400 frames is 40 seconds at that rate; a longer level would leave the loop
    // still in PLAY and fail the WIN check.
    int countdown = Controller()->GetLevelController()->Data().Time();
    int frames = 0;
    for (; frames < 2400 && Controller()->GameState() == GAME_STATE::PLAY; ++frames)
        world.Frame();
    ASSERT_EQ(Controller()->GameState(), GAME_STATE::WIN) << GameStateName(Controller()->GameState());
    EXPECT_NEAR(frames, countdown * 60, 2) << "the dog survived the whole countdown";
    std::size_t released = 0;
    for (Beehive* hive : engine::FindObjectsOfType<Beehive>())
        released += hive->beesSpawned.size();
    EXPECT_GT(released, 0u) << "the swarm was out";
    // A level without a spider has nothing to loop over and passes this check.
    for (ItemSpiderCollider* spider : engine::FindObjectsOfType<ItemSpiderCollider>())
        EXPECT_TRUE(spider->isAttacked) << "the spider caught the upper stroke and left the lid";
    EXPECT_EQ(Controller()->GetLevelController()->DogsAlive(), 1);
    EXPECT_GE(Controller()->StarLevel(), 2);

    Controller()->GameRestart();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    ASSERT_TRUE(PlayScript("fail"));
    ASSERT_TRUE(RunUntil(GAME_STATE::LOSE, 2400)) << GameStateName(Controller()->GameState());
}

TEST_F(ActorLevelBadInput, ASkinWithoutADogTemplateWarnsOnceNamingTheLevelAndPlaysOn) {
    // The replacement has a name and no components, so it holds no Dog. The temporary stream
    // closes at the end of the statement, which puts the text on disk before StartAt loads the
    // level.
    std::ofstream(overlay.Path() / "Dogs" / "corgi.json") << R"({"name": "NotADog"})";
    ASSERT_TRUE(StartAt(kFirstActorLevel));
    EXPECT_TRUE(Controller()->GetLevelController()->Dogs().empty());
    // Counted after the level has started, so the single expected warning has to come from the
    // replay itself.
    std::size_t before = engine::Log::Count(engine::LogLevel::Warning);
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::WIN, 2400)) << "no dog to lose";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) - before, 1u);
    bool named = false;
    for (const auto& line : engine::Log::Tail(50))
        named = named || line.find("Level6: no dog template") != std::string::npos;
    EXPECT_TRUE(named);
    for (Bee* bee : engine::FindObjectsOfType<Bee>())
        EXPECT_TRUE(bee->stopped) << "a bee without a dog stops";
}

// For looking at the levels: INK_ACTOR_SHOTS=DIR writes DIR/LevelN.png two seconds into play.
TEST_P(ActorLevel, ScreenshotInPlayWhenAsked) {
    const char* dir = std::getenv("INK_ACTOR_SHOTS");
    if (!dir) GTEST_SKIP() << "set INK_ACTOR_SHOTS to a folder to write screenshots";
    engine::render::Display display;
    ASSERT_TRUE(display.Ok()) << display.Error();
    display.Install();
    ASSERT_TRUE(StartAt(GetParam()));
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::PLAY, 600));
    world.Frames(150);
    EXPECT_TRUE(display.Screenshot(std::string(dir) + "/Level" + std::to_string(GetParam()) + ".png"));
}

// Range leaves out its end value, so the + 1 is what makes the last level run.
INSTANTIATE_TEST_SUITE_P(Map1, ActorLevel, ::testing::Range(kFirstActorLevel, kLastActorLevel + 1));

} // namespace
} // namespace game_test
