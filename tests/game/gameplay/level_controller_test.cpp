// The level object's own flow: what it does at set-up and at play with its dogs, hives, hint and
// tutorial, played through the gameplay scene with a small level laid over the shipped level 2.

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "game/actors/beehive.h"
#include "game/actors/hint_level.h"
#include "game/actors/tutorial_level.h"
#include "game/gameplay/level_controller.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"

using game::actors::Beehive;
using game::actors::GAME_STATE;
using game::actors::TutorialLevel;
using game::gameplay::LevelController;

namespace game_test {
namespace {

// A tutorial that notes, each time it is asked to show a step, how far the level's set-up had got.
class RecordingTutorial : public TutorialLevel {
public:
    // The state of the level at the moment of one Show call. Without a level instance the dog
    // count and hive scale keep their zeros.
    struct Call {
        int index = 0;
        std::size_t dogs = 0;
        float hivePictureX = 0; // negative once the left-facing hive was set up
        bool hintShowing = false;
        std::size_t logLines = 0;
    };
    std::vector<Call> calls;

    // Takes its notes before handing on to the base class, so they describe the level as it was
    // before the base class acts on the step.
    void Show(int index) override {
        Call call{index};
        if (LevelController* level = LevelController::Instance()) {
            call.dogs = level->Dogs().size();
            // Missing entries and hives without a picture are skipped; with several hives the last
            // one's scale is kept.
            for (const auto& entry : level->beehives)
                if (Beehive* hive = entry.Get(); hive && hive->myAnim)
                    call.hivePictureX = hive->myAnim->GetTransform().LocalScale().x;
        }
        // Find does not return hidden objects, so null here means the hint is hidden.
        call.hintShowing = engine::GameObject::Find("HintStroke") != nullptr;
        // Counted over the same last 200 lines that LogLine searches, so a count and a position
        // can be compared while the log holds no more than 200 lines.
        call.logLines = engine::Log::Tail(200).size();
        calls.push_back(call);
        TutorialLevel::Show(index);
    }

    static void DescribeFields(engine::FieldList<RecordingTutorial>& f) {
        f("tutorialObjects", &RecordingTutorial::tutorialObjects);
    }
};

/// A level with one dog, a left-facing hive whose two bees leave 0.1 s into play, a missing hive entry
/// when asked, a hint tracing one path and a tutorial of `panels` steps (none at all when negative).
/// Without `lists` the level controller names none of them (LoadAssets collects them).
std::string LevelDocument(int panels, bool missingHive = false, bool lists = true) {
    std::string tutorialRefs, tutorialChildren;
    // With two panels this yields references to Tutorial/TutorialPanel0 and
    // Tutorial/TutorialPanel1 and two children of those names. Zero and negative counts both skip
    // the loop; they differ further down, where zero still adds a tutorial with an empty list.
    for (int i = 0; i < panels; ++i) {
        std::string name = "TutorialPanel" + std::to_string(i);
        tutorialRefs += std::string(i ? "," : "") + R"({"$ref": "Tutorial/)" + name + R"("})";
        tutorialChildren += std::string(i ? "," : "") + R"({"name": ")" + name +
                            R"(", "components": [{"type": "TutorialObject"}]})";
    }
    std::string controller = R"({"type": "LevelController", "data": {"time": 3, "drawCount": 1,
        "drawLengthMax": 20, "star3": 70, "star2": 40})";
    if (lists) {
        controller += R"(, "dogSpawn": [{"$ref": "DogSpawn"}], "hint": {"$ref": "Hint"}, "beehives": [)";
        // The null goes first, so the real hive sits at index 1 and is reached only by walking
        // past the gap.
        controller += missingHive ? R"(null, {"$ref": "Beehive"}])" : R"({"$ref": "Beehive"}])";
        if (panels >= 0) controller += R"(, "tutorial": {"$ref": "Tutorial"})";
    }
    controller += "}";
    // References are paths of child names below the level's root, so renaming a child here means
    // changing the references to it as well.
    std::string children = R"(
      {"name": "DogSpawn", "transform": {"position": [0, -5, 0]}, "components": [{"type": "DogSpawn"}]},
      {"prefab": "Hives/BeehiveLeft", "name": "Beehive", "transform": {"position": [3, 4.5, 0]},
       "overrides": [{"path": "", "component": "Beehive", "fields": {"delaySpawnBee": 0,
         "datas": [{"listStepBeeSpawn": [{"beeType": 0, "count": 2}], "timeDelay": 0.1}]}}]},
      {"name": "Hint", "components": [{"type": "HintLevel", "hintObjects": [{"$ref": "Hint/HintStroke"}]}],
       "children": [{"name": "HintStroke", "children": [{"name": "Pointer", "components": [
           {"type": "PathTween", "waypoints": [[1, 0], [2, 0]], "duration": 0.5, "playOnEnable": false}]}],
         "components": [{"type": "LineRenderer", "useWorldSpace": true},
           {"type": "HintObject", "pointer": {"$ref": "Hint/HintStroke/Pointer"},
            "lineRenderer": {"$ref": "Hint/HintStroke"}}]}]})";
    if (panels >= 0)
        children +=
            R"(, {"name": "Tutorial", "components": [{"type": "RecordingTutorial", "tutorialObjects": [)" +
            tutorialRefs + "]}], \"children\": [" + tutorialChildren + "]}";
    return R"({"name": "Level2", "components": [)" + controller + R"(], "children": [)" + children + "]}";
}

class Level : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The test's own component type must be registered before Play loads a document that names
        // it.
        engine::Registry::Register<RecordingTutorial>("RecordingTutorial");
    }

    /// Plays `document` as level 2 up to SETUP, then one frame more (the level's first frame).
    LevelController* Play(const std::string& document) {
        // The document has to be in place before the scene loads level 2. A null result means
        // SETUP was not reached, so callers check it before using the level.
        assets.Write("Levels/Map1/Level2.json", document);
        if (!StartAt(2)) return nullptr;
        world.Frame();
        return Controller()->Session().GetLevelController();
    }
    static RecordingTutorial* Tutorial(LevelController* level) {
        return dynamic_cast<RecordingTutorial*>(level->tutorial.Get());
    }
    // One flag per panel, true while that panel is shown.
    static std::vector<bool> Shown(int panels) {
        std::vector<bool> out;
        for (int i = 0; i < panels; ++i)
            out.push_back(engine::GameObject::Find("TutorialPanel" + std::to_string(i)) != nullptr);
        return out;
    }
    /// The position of the first log line that contains `text` among the last 200; -1 when none does.
    static int LogLine(const std::string& text) {
        std::vector<std::string> tail = engine::Log::Tail(200);
        for (std::size_t i = 0; i < tail.size(); ++i)
            if (tail[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    support::AssetRoot assets;
};

TEST_F(Level, SetupSpawnsTheDogsThenSetsTheHivesUpThenHidesTheHintThenShowsTutorialStepZeroOnce) {
    engine::Log::SetEcho(false);
    // The missing hive entry is wanted for its warning: it marks the hive step in the log, as the
    // idle line marks the dog's spawn, so the order can be read from the positions.
    LevelController* level = Play(LevelDocument(3, true));
    engine::Log::SetEcho(true);
    ASSERT_NE(level, nullptr);
    RecordingTutorial* tutorial = Tutorial(level);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->calls.size(), 1u) << "step 0 is shown once per set-up";
    const RecordingTutorial::Call& call = tutorial->calls[0];
    EXPECT_EQ(call.index, 0);
    EXPECT_EQ(call.dogs, 1u) << "the dogs came first";
    EXPECT_LT(call.hivePictureX, 0) << "the hive was set up (it faces left) before the tutorial";
    EXPECT_FALSE(call.hintShowing) << "the hint was hidden before the tutorial";
    int dog = LogLine("idle: "), hive = LogLine("Level2: a beehive entry is missing");
    ASSERT_GE(dog, 0);
    ASSERT_GE(hive, 0);
    EXPECT_LT(dog, hive) << "the dog was spawned before the hives were set up";
    // A position below the count means the line was already there when Show ran: a warning at
    // position 5 needs a count of at least 6.
    EXPECT_LT(static_cast<std::size_t>(hive), call.logLines) << "and the hives before the tutorial";
}

TEST_F(Level, PanelKShowsAfterKStrokesAndAnIndexPastTheEndKeepsTheLastOne) {
    LevelController* level = Play(LevelDocument(3));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Shown(3), (std::vector<bool>{true, false, false}));
    level->ShowTutorial(2);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, true}));
    // Neither 3, one past the last panel, nor -1 changes anything; panel 2 stays.
    level->ShowTutorial(3);
    level->ShowTutorial(-1);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(level->IsHint()) << "a level with a tutorial offers no hint";
    // Entering play hides the panel on show without another ShowTutorial call from the test.
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, false}));
}

TEST_F(Level, TheHintDrawsItsPathOnceAndNeverAgainInTheSameLevel) {
    // A tutorial with no panels does not stand in the way of the hint: IsHint is true here, and
    // false with three panels in the test above.
    LevelController* level = Play(LevelDocument(0));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsHint());
    EXPECT_EQ(engine::GameObject::Find("HintStroke"), nullptr) << "hidden at set-up";
    level->ShowHint();
    world.Frames(15);
    auto* line = level->hint->hintObjects[0]->lineRenderer.Get();
    EXPECT_GE(line->PositionCount(), 14) << "one point per frame";
    // Runs past the tween's 0.5 seconds, so the count read next is final; twelve more frames then
    // add nothing.
    world.Frames(30);
    int complete = line->PositionCount();
    world.Frames(12);
    EXPECT_EQ(line->PositionCount(), complete) << "no points after the path completed";
    EXPECT_NEAR(line->GetPosition(complete - 1).x, 2, 0.1f) << "the line traces the path to its end";

    // Hidden by hand first, since a hint still on show would look the same whether or not the
    // second request had worked.
    level->hint->Hide();
    level->ShowHint();
    EXPECT_EQ(engine::GameObject::Find("HintStroke"), nullptr) << "a second request does nothing";
}

TEST_F(Level, AHintAskedForWhileBeesFlyDoesNothing) {
    LevelController* level = Play(LevelDocument(0));
    ASSERT_NE(level, nullptr);
    // The hint is available in this level, so the refusal comes from the PLAY state.
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    level->ShowHint();
    EXPECT_FALSE(level->hint->IsShow());
}

TEST_F(Level, TheHiveListSkipsAMissingEntryWithOneWarningAndStartsTheRestAtPlay) {
    // Taken before the level loads, because the check at the end is on the difference and other
    // warnings may already be in the log.
    std::size_t before = engine::Log::Count(engine::LogLevel::Warning);
    engine::Log::SetEcho(false);
    LevelController* level = Play(LevelDocument(0, true));
    engine::Log::SetEcho(true);
    ASSERT_NE(level, nullptr);
    Beehive* hive = level->beehives[1].Get();
    ASSERT_NE(hive, nullptr);
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    // Twelve frames cover the hive's 0.1 second delay, after which both bees of its single step
    // are out.
    world.Frames(12);
    EXPECT_EQ(hive->beesSpawned.size(), 2u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) - before, 1u) << "one line for the missing entry";
}

TEST_F(Level, LoadAssetsCollectsTheHivesSpawnMarkersHintAndTutorialBelowTheLevel) {
    auto prefab = std::make_shared<engine::Prefab>();
    // Instantiated directly, without the gameplay scene, and with the lists left out, so the
    // controller starts with empty references and LoadAssets has to find them all.
    prefab->document = engine::Json::parse(LevelDocument(2, false, false));
    engine::GameObject* root = engine::Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    auto* level = root->GetComponent<LevelController>();
    EXPECT_TRUE(level->beehives.empty());
    EXPECT_TRUE(level->IsHint()) << "without a tutorial the level offers the hint";
    level->LoadAssets();
    ASSERT_EQ(level->beehives.size(), 1u);
    EXPECT_EQ(level->beehives[0]->GetGameObject()->Name(), "Beehive");
    ASSERT_EQ(level->dogSpawn.size(), 1u);
    EXPECT_EQ(level->dogSpawn[0]->GetGameObject()->Name(), "DogSpawn");
    ASSERT_TRUE(level->hint);
    EXPECT_EQ(level->hint->GetGameObject()->Name(), "Hint");
    ASSERT_TRUE(level->tutorial);
    EXPECT_EQ(level->tutorial->GetGameObject()->Name(), "Tutorial");
    EXPECT_FALSE(level->IsHint());
}

TEST_F(Level, ALevelWithoutATutorialOffersTheHintAndIgnoresTutorialSteps) {
    LevelController* level = Play(LevelDocument(-1));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsHint());
    // There is no tutorial to show a step of, so the call must return quietly and leave the hint
    // usable. The state is still SETUP, where ShowHint works, unlike in PLAY.
    level->ShowTutorial(0);
    level->ShowHint();
    EXPECT_TRUE(level->hint->IsShow());
}

} // namespace
} // namespace game_test
