// Out of ink: on a two-stroke level, a first stroke that takes all the ink leaves the level unable to
// start; the replay button pulses and the HUD's one line says so, until replay gives the ink back.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/script_player.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/out_of_ink_notice.h"
#include "game/gameplay/ui_game_play.h"
#include "tests/support/gameplay_fixture.h"

using game::actors::GAME_STATE;
using game::gameplay::OutOfInkNotice;
using game::gameplay::UIGamePlay;
using JX_PhysicsDraw2D::PD2_DrawingManager;

namespace game_test {
namespace {

class OutOfInk : public GameplayFixture {
protected:
    UIGamePlay* Hud() { return Controller()->uiGamePlay.Get(); }
    OutOfInkNotice* Notice() { return Hud()->GetComponent<OutOfInkNotice>(); }
    void Draw(const std::string& line) {
        std::string error;
        auto script = engine::input::ScriptPlayer::Parse(line, "test", error);
        ASSERT_TRUE(script) << error;
        input.SetScript(std::move(script));
    }
};

TEST_F(OutOfInk, AStrokeThatTakesAllTheInkBeforeTheLastOnePulsesReplayAndSaysSo) {
    ASSERT_TRUE(StartAt(30)); // two strokes, 8 units of ink
    OutOfInkNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->replay && notice->message);
    const engine::Vec3 rest = notice->replay->GetTransform().LocalScale();
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_FALSE(notice->message->ActiveInHierarchy());

    // Across the open pit and back, clear of the dog, the ledges and the pond: more than all the ink.
    Draw(
        R"({"frame":1,"stroke":[[-1.5,-1.5],[0,-1.5],[1.5,-1.5],[3,-1.5],[4.5,-1.5],[4.5,-2.5],[3,-2.5],[1.5,-2.5],[0,-2.5],[-1.5,-2.5]],"framesPerPoint":2})");
    for (int i = 0; i < 12; ++i) {
        world.Frame();
        EXPECT_FALSE(notice->IsShowing()) << "not while the stroke is drawn, frame " << i;
    }
    for (int i = 0; i < 30; ++i)
        world.Frame();
    ASSERT_EQ(PD2_DrawingManager::Instance()->DrawnCountCurrent(), 1);
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::SETUP) << "one stroke still needed";
    EXPECT_TRUE(notice->IsShowing());
    EXPECT_TRUE(notice->message->ActiveInHierarchy());
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        world.Frame();
        largest = std::max(largest, notice->replay->GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, rest.x * 1.1f) << "the replay button pulses";

    Hud()->OnReplayClick();
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 300));
    world.Frame();
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_FALSE(notice->message->ActiveInHierarchy());
    EXPECT_EQ(notice->replay->GetTransform().LocalScale().x, rest.x) << "back to its own size";
}

TEST_F(OutOfInk, TheRuleCountsTheStrokesLeftAndTheInkEachNeeds) {
    ASSERT_TRUE(StartAt(23));
    PD2_DrawingManager& manager = *PD2_DrawingManager::Instance();
    struct Case {
        int strokes;
        float ink;
        bool cannot;
    };
    // With the scene's pen step a stroke needs two steps of ink (nothing is drawn: all the ink is left).
    const float step = manager.minPointsDistance;
    for (Case c : {Case{2, 6, false}, Case{1, 0.5f * step, true}, Case{1, 2.5f * step, false},
                   Case{1, 1.5f * step, true}, Case{2, 3.0f * step, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.strokes << " strokes, " << c.ink << " ink");
        manager.Setup(c.strokes, 6);
        manager.maxTotalLength = c.ink;
        EXPECT_EQ(OutOfInkNotice::InkCannotFinish(manager), c.cannot);
    }
    manager.Setup(2, 0); // unlimited ink
    EXPECT_FALSE(OutOfInkNotice::InkCannotFinish(manager));
}

} // namespace
} // namespace game_test
