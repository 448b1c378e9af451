// A level's own rules played through the gameplay scene: the camera framed above the banner's strip, ink
// that vanishes a set time after play begins, ink pinned where it is drawn, and a hint of several strokes
// shown one stroke after another.

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/actors/hint_level.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/stroke_rules.h"
#include "game/progression/play_area.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"

#include <string>
#include <vector>

using game::actors::GAME_STATE;
using game::actors::HintObject;
using game::gameplay::LevelController;
using JX_PhysicsDraw2D::PD2_Drawing;
using JX_PhysicsDraw2D::PD2_DrawingManager;

namespace game_test {
namespace {

/// A level of one stroke over an empty floor, with `rules` (a StrokeRules entry, or nothing) on the level
/// object; its hive holds no bees, so play runs the whole countdown.
std::string RulesLevel(const std::string& rules) {
    return R"({"name": "Level2", "components": [{"type": "LevelController", "data": {"time": 4, "drawCount": 1,
        "drawLengthMax": 20, "star3": 10, "star2": 5}, "cameraSize": 8, "dogSpawn": [{"$ref": "DogSpawn"}]})" +
           (rules.empty() ? "" : ", " + rules) + R"(],
      "children": [
        {"name": "Floor", "tag": "Ground", "layer": "Ground", "transform": {"position": [0, -7.5, 0]},
         "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
        {"name": "DogSpawn", "transform": {"position": [3, -6.45, 0]}, "components": [{"type": "DogSpawn"}]}]})";
}

// A flat stroke high in the air, drawn from frame 5.
constexpr const char* kAirStroke =
    R"({"frame": 5, "stroke": [[-2, 2], [-1.5, 2], [-1, 2], [-0.5, 2], [0, 2]], "space": "world", "framesPerPoint": 2})"
    "\n";

class LevelRules : public GameplayFixture {
protected:
    /// Plays `document` as level `number` with the air stroke as its solution, up to PLAY.
    bool PlayToPlay(const std::string& document, int number = 2) {
        const std::string base = "Levels/Map1/Level" + std::to_string(number);
        assets.Write(base + ".json", document);
        assets.Write(base + ".solution.jsonl", kAirStroke);
        if (!StartAt(number) || !PlayScript("solution")) return false;
        return RunUntil(GAME_STATE::PLAY, 300);
    }
    static PD2_Drawing* Template() { return PD2_DrawingManager::Instance()->drawingTemplate.Get(); }
    static std::size_t Strokes() { return PD2_DrawingManager::Instance()->DrawingList().size(); }
    static PD2_Drawing* FirstStroke() { return PD2_DrawingManager::Instance()->DrawingList().front().Get(); }

    support::AssetRoot assets;
};

TEST_F(LevelRules, TheCameraFramesThePlayAreaAboveTheBanner) {
    ASSERT_TRUE(StartAt(2));
    world.Frame();
    const engine::render::Camera* camera = engine::render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const game::progression::PlayFraming expected = game::progression::FramePlayArea(8);
    EXPECT_FLOAT_EQ(camera->orthographicSize, expected.orthographicSize);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, expected.centerY);
    EXPECT_NEAR(game::progression::PlayAreaBottom(*camera), -8, 1e-4f) << "the play area ends on the banner";
    EXPECT_NEAR(game::progression::VisibleMax(*camera).y, 8, 1e-4f) << "and reaches as high as before";
}

TEST_F(LevelRules, VanishingInkLastsItsTimeFromPlayFadingAndTheTemplateIsPutBack) {
    // The template as the scene makes it, seen on a level without rules.
    ASSERT_TRUE(PlayToPlay(RulesLevel(""), 3));
    const float lifeTime = Template()->lifeTime;
    const engine::Color start = Template()->GetComponent<engine::render::LineRenderer>()->startColor;
    ASSERT_TRUE(PlayToPlay(RulesLevel(R"({"type": "StrokeRules", "lifeTime": 1.5, "fadeTime": 1})")));
    EXPECT_NE(Template()->GetComponent<engine::render::LineRenderer>()->startColor, start)
        << "vanishing ink has its own look";
    ASSERT_EQ(Strokes(), 1u);
    world.Frames(30);
    ASSERT_EQ(Strokes(), 1u) << "half a second into play the stroke is still there";
    const float early = FirstStroke()->Line()->startColor.a;
    world.Frames(45);
    ASSERT_EQ(Strokes(), 1u) << "1.25 s into play";
    EXPECT_LT(FirstStroke()->Line()->startColor.a, early * 0.5f) << "it fades as its time runs out";
    world.Frames(20);
    EXPECT_EQ(Strokes(), 0u) << "gone once 1.5 s of play have passed";

    engine::Destroy(Controller()->Session().GetLevelController()->GetGameObject());
    world.Frame();
    EXPECT_EQ(Template()->lifeTime, lifeTime) << "the level's rules leave with the level";
    EXPECT_EQ(Template()->GetComponent<engine::render::LineRenderer>()->startColor, start);
}

TEST_F(LevelRules, PinnedInkStaysWhereItIsDrawn) {
    ASSERT_TRUE(PlayToPlay(RulesLevel(R"({"type": "StrokeRules", "fixedPosition": true})")));
    ASSERT_EQ(Strokes(), 1u);
    PD2_Drawing* stroke = FirstStroke();
    const engine::Vec3 at = stroke->GetTransform().Position();
    world.Frames(120);
    EXPECT_EQ(stroke->Body()->BodyType(), engine::physics::RigidbodyType2D::Static);
    EXPECT_NEAR(stroke->GetTransform().Position().y, at.y, 1e-4f)
        << "two seconds of play and it has not fallen";
}

TEST_F(LevelRules, PlainInkFallsAndNeverVanishes) {
    ASSERT_TRUE(PlayToPlay(RulesLevel("")));
    PD2_Drawing* stroke = FirstStroke();
    const float y = stroke->GetTransform().Position().y;
    world.Frames(180);
    EXPECT_EQ(Strokes(), 1u);
    EXPECT_LT(stroke->GetTransform().Position().y, y - 1) << "it fell";
}

// Shipped level 3 has a solution of two strokes: its hint traces them one after the other.
TEST_F(LevelRules, AHintOfTwoStrokesTracesThemInOrder) {
    ASSERT_TRUE(StartAt(3));
    world.Frame();
    LevelController* level = Controller()->Session().GetLevelController();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->hint->hintObjects.size(), 2u);
    HintObject* first = level->hint->hintObjects[0].Get();
    HintObject* second = level->hint->hintObjects[1].Get();
    const engine::Vec3 secondStart = second->pointer->GetTransform().Position();
    level->ShowHint();
    int firstDone = -1, secondMoved = -1, secondDone = -1;
    for (int frame = 0; frame < 600 && secondDone < 0; ++frame) {
        world.Frame();
        if (firstDone < 0 && first->isCompleted) firstDone = frame;
        const engine::Vec3 p = second->pointer->GetTransform().Position();
        if (secondMoved < 0 &&
            (std::abs(p.x - secondStart.x) > 1e-3f || std::abs(p.y - secondStart.y) > 1e-3f))
            secondMoved = frame;
        if (secondDone < 0 && second->isCompleted) secondDone = frame;
    }
    ASSERT_GE(firstDone, 0);
    ASSERT_GE(secondDone, 0);
    EXPECT_GT(secondMoved, firstDone) << "the second pointer sets off after the first has finished";
}

} // namespace
} // namespace game_test
