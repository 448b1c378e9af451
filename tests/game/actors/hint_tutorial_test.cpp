/*
 * Checks the two kinds of guidance a level can give: tutorial panels that follow the number of
 * strokes, and a hint that draws its path once. NewLevel builds both under one LevelActors on the
 * host's object, and the tests then work through that component and the game state. Whether
 * something is shown is judged by GameObject::Find, which returns null for hidden objects.
 */
#include "actors_fixture.h"

#include "engine/tween/path_tween.h"
#include "engine/tween/register.h"
#include "game/actors/level_actors.h"

using namespace actors_test;

namespace {

struct GuideTest : ActorsTest {
    void SetUp() override {
        ActorsTest::SetUp();
        // NewLevel names PathTween in its JSON, so the tween types have to be registered before a
        // level is built.
        engine::tween::RegisterComponents();
    }
    // The number of panels decides which guide is active: with none, the level offers its hint
    // instead.
    LevelActors* NewLevel(int panels) {
        std::string children;
        for (int i = 0; i < panels; ++i)
            children += std::string(i ? "," : "") + R"({"name": "Panel)" + std::to_string(i) +
                        R"(", "components": [{"type": "TutorialObject"}]})";
        engine::GameObject* tutorial = Make(R"({"name": "Tutorial", "children": [)" + children +
                                            R"(], "components": [{"type": "TutorialLevel"}]})");
        tutorial->GetComponent<TutorialLevel>()->Load();
        // The pointer's tween does not play on its own, so the line stays empty until the hint is
        // shown. The line uses world space, which lets its points be compared with the waypoints
        // directly.
        engine::GameObject* hint = Make(R"({"name": "Hint", "children": [{"name": "Stroke", "children": [
            {"name": "Pointer", "components": [{"type": "PathTween", "waypoints": [[1, 0], [2, 0]], "duration": 0.5,
              "playOnEnable": false}]}],
            "components": [{"type": "LineRenderer", "useWorldSpace": true},
              {"type": "HintObject", "pointer": {"$ref": "Stroke/Pointer"}, "lineRenderer": {"$ref": "Stroke"}}]}],
            "components": [{"type": "HintLevel"}]})");
        hint->GetComponent<HintLevel>()->LoadAssets();
        auto* level = host->GetGameObject()->AddComponent<LevelActors>();
        level->tutorial = engine::Ref<TutorialLevel>(tutorial->GetComponent<TutorialLevel>());
        level->hint = engine::Ref<HintLevel>(hint->GetComponent<HintLevel>());
        return level;
    }
    static std::vector<bool> Shown(int panels) {
        std::vector<bool> out;
        for (int i = 0; i < panels; ++i)
            out.push_back(engine::GameObject::Find("Panel" + std::to_string(i)) != nullptr);
        return out;
    }
};

TEST_F(GuideTest, PanelKShowsAfterKStrokesAndAnIndexPastTheEndKeepsTheLastOne) {
    LevelActors* level = NewLevel(3);
    host->Set(GAME_STATE::SETUP);
    EXPECT_EQ(Shown(3), (std::vector<bool>{true, false, false}));
    level->ShowTutorial(2);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, true}));
    // Indices 3 and -1 lie outside the three panels, so both calls must leave panel 2 showing.
    level->ShowTutorial(3);
    level->ShowTutorial(-1);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(level->IsHint()) << "a level with a tutorial offers no hint";
    host->Set(GAME_STATE::PLAY);
    EXPECT_EQ(Shown(3), (std::vector<bool>{false, false, false}));
}

TEST_F(GuideTest, TheHintDrawsItsPathOnceAndNeverAgainInTheSameLevel) {
    LevelActors* level = NewLevel(0);
    EXPECT_TRUE(level->IsHint());
    host->Set(GAME_STATE::SETUP);
    EXPECT_EQ(engine::GameObject::Find("Stroke"), nullptr) << "hidden at set-up";
    level->ShowHint();
    Run(0.25f);
    auto* line = level->hint->hintObjects[0]->lineRenderer.Get();
    EXPECT_GE(line->PositionCount(), 14) << "one point per frame";
    // This brings the total to 0.75 s, past the 0.5 s path, so the point count should be final.
    Run(0.5f);
    int complete = line->PositionCount();
    Run(0.2f);
    EXPECT_EQ(line->PositionCount(), complete) << "no points after the path completed";
    EXPECT_NEAR(line->GetPosition(complete - 1).x, 2, 0.1f) << "the line traces the path to its end";

    // Hiding first shows that the hint stays used up even when it is no longer on screen.
    level->hint->Hide();
    level->ShowHint();
    EXPECT_EQ(engine::GameObject::Find("Stroke"), nullptr) << "a second request does nothing";
}

TEST_F(GuideTest, AHintAskedForWhileBeesFlyDoesNothing) {
    LevelActors* level = NewLevel(0);
    host->Set(GAME_STATE::SETUP);
    host->Set(GAME_STATE::PLAY);
    level->ShowHint();
    EXPECT_FALSE(level->hint->IsShow());
}

} // namespace
