/*
 * Draws strokes with a real pen, camera and physics world and checks what the manager keeps, cuts,
 * drops or refuses. Tests about exact geometry call the steps themselves: a press, pen moves, then
 * the release. Tests about what happens between frames queue pointer events by frame number and
 * let the world run, so the manager's own input cycle decides. The fixture sets up three strokes
 * with an ink argument of 0, under which nothing here is cut for length; a test that needs other
 * limits calls Setup again before its first press.
 */
#include "engine/physics/physics2d.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace game_test {
namespace {

using JX_PhysicsDraw2D::PD2_Drawing;

class DrawingManager : public DrawingFixture {};

TEST_F(DrawingManager, InkIsCutExactlyAtTheLimitAndNothingFollows) {
    manager->Setup(3, 5);
    // First stroke: points at x = 1..4 (the press point is the origin, not a point): length 3.
    ASSERT_TRUE(Press({0, 0}));
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        MovePen({x, 0});
    manager->OnPointerUp();
    ASSERT_FLOAT_EQ(manager->TotalLength(), 3.0f);

    // Second stroke of length 1.9, then a 1-unit move: 0 + 4.9 < 5, 0.1 + 4.9 reaches 5.
    ASSERT_TRUE(Press({0, 4}));
    // The press at y = 4 is not a point, so the unit from there to y = 5 costs no ink; the
    // stroke's length starts counting here.
    MovePen({0, 5});
    MovePen({1.9f, 5});
    PD2_Drawing* stroke = manager->CurrentDrawing();
    ASSERT_NE(stroke, nullptr);
    ASSERT_FLOAT_EQ(stroke->Length(), 1.9f);
    MovePen({2.9f, 5});
    EXPECT_TRUE(manager->IsLengthMax());
    ASSERT_EQ(stroke->PointsCount(), 3);
    // Points are stored relative to the stroke's start, so the start is added back to get world x.
    // With 4.9 used, 0.1 is left: the move from 1.9 to 2.9 is cut at 1.9 + 0.1 = 2.0.
    EXPECT_NEAR(stroke->LastPoint().x + stroke->StartPosition().x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(manager->DrawLengthCurrent(), 5.0f);

    MovePen({3.5f, 5});
    EXPECT_EQ(stroke->PointsCount(), 3) << "nothing is added after the cut";
    manager->OnPointerUp();
    EXPECT_EQ(manager->DrawnCountCurrent(), 2);
    EXPECT_NEAR(manager->TotalLength(), 5.0f, 1e-5f);

    // Press returns true because it tests just the forbidden layers. Two of three strokes are
    // used, so it is the spent ink that leaves no current drawing.
    ASSERT_TRUE(Press({-3, -3}));
    EXPECT_EQ(manager->CurrentDrawing(), nullptr) << "the next press starts nothing";
}

TEST_F(DrawingManager, ATapIsDroppedButItsInkStillCounts) {
    ASSERT_TRUE(Press({0, 0}));
    // Two moves give two points, at x = 1 and x = 2, one short of the three a stroke needs to be
    // kept. The ink is the 1 unit between them.
    MovePen({1, 0});
    MovePen({2, 0});
    PD2_Drawing* tap = manager->CurrentDrawing();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->PointsCount(), 2);
    manager->OnPointerUp();
    EXPECT_EQ(manager->DrawnCountCurrent(), 0);
    EXPECT_FLOAT_EQ(manager->TotalLength(), 1.0f);
    // -1 is the host's initial value, so it shows that no new count was reported.
    EXPECT_EQ(host->drawCount, -1) << "a dropped stroke does not count";
    world.Frame();
    EXPECT_TRUE(manager->DrawingList().empty());
}

TEST_F(DrawingManager, PenMovesBelowTheMinimumDistanceAddNothing) {
    ASSERT_TRUE(Press({0, 0}));
    // The two moves bracket the minimum distance: 0.005 is too little, 0.012 is enough. The stroke
    // itself exists from the press on, with no points yet.
    MovePen({0.005f, 0});
    EXPECT_EQ(manager->CurrentDrawing()->PointsCount(), 0);
    MovePen({0.012f, 0});
    EXPECT_EQ(manager->CurrentDrawing()->PointsCount(), 1);
}

TEST_F(DrawingManager, PressesOnNotDrawingLayersAreRefused) {
    Wall({0, 0}, {2, 2}, "NotDraw");
    EXPECT_FALSE(Press({0.5f, 0.5f}));
    EXPECT_TRUE(Press({3, 3}));
}

TEST_F(DrawingManager, APressThatSlidesOffAForbiddenAreaStartsWhereTheSpaceIsFree) {
    Wall({0, 0}, {2, 2}, "NotDraw");
    // Keys are frame numbers. The wall spans -1 to 1, so the finger is inside it in frames 1 and 2
    // and outside in frame 3, where the stroke must start at x = 2 and not at the press point.
    feed.at[1].push_back([this] { engine::input::FeedPointerDown(Screen({0, 0})); });
    feed.at[2].push_back([this] { engine::input::FeedPointerMove(Screen({0.5f, 0})); });
    feed.at[3].push_back([this] { engine::input::FeedPointerMove(Screen({2, 0})); });
    world.Frames(2);
    EXPECT_EQ(manager->CurrentDrawing(), nullptr) << "still over the forbidden collider";
    world.Frame();
    ASSERT_NE(manager->CurrentDrawing(), nullptr);
    EXPECT_NEAR(manager->CurrentDrawing()->StartPosition().x, 2.0f, 1e-3f);
}

TEST_F(DrawingManager, AStrokeDrawnIntoAWallEndsBeforeItAtOnce) {
    Wall({2, 0}, {1, 4}, "Ground"); // x from 1.5 to 2.5
    ASSERT_TRUE(Press({0, 0}));
    // The pointer is kept because the manager lets go of the stroke when the wall ends it, and its
    // last point is read after that.
    PD2_Drawing* stroke = manager->CurrentDrawing();
    for (float x = 0.3f; x < 3.05f && manager->CurrentDrawing(); x += 0.3f)
        MovePen({x, 0});
    EXPECT_EQ(manager->CurrentDrawing(), nullptr) << "ended without the finger lifting";
    EXPECT_EQ(manager->DrawnCountCurrent(), 1) << "finished: it had 3 points or more";
    // The pen went 1.5 -> 1.8: the first sample inside is 1.53, so the line ends at the one before it.
    float lastX = stroke->LastPoint().x + stroke->StartPosition().x;
    EXPECT_NEAR(lastX, 1.5f, 1e-4f);
    // The probe sits slightly before the end point, since the end lies on the wall's face at 1.5
    // and rounding could put it on either side.
    EXPECT_EQ(
        engine::physics::Physics2D::OverlapPoint({lastX - 1e-3f, 0}, engine::LayerMask::GetMask({"Ground"})),
        nullptr);
}

// The finger rests against the wall after the cut, then lifts: nothing more is drawn under it.
TEST_F(DrawingManager, AFingerStillDownAfterItsStrokeWasCutDrawsNoSecondStroke) {
    Wall({2, 0}, {1, 4}, "Ground"); // x from 1.5 to 2.5
    feed.at[1].push_back([this] { engine::input::FeedPointerDown(Screen({0, 0})); });
    for (int i = 1; i <= 10; ++i)
        feed.at[1 + static_cast<std::uint64_t>(i)].push_back([this, i] {
            engine::input::FeedPointerMove(Screen({0.3f * static_cast<float>(i), 0}));
        });
    // Held still at the wall for half a second, then lifted.
    feed.at[40].push_back([this] { engine::input::FeedPointerUp(Screen({3, 0})); });
    // The moves run through frames 2 to 11 and end at x = 3, beyond the wall's far face at 2.5.
    // The finger then stays down over free space until frame 40, so a restart there would show as
    // a second stroke.
    world.Frames(45);
    EXPECT_EQ(manager->DrawnCountCurrent(), 1) << "the cut stroke alone";
    EXPECT_EQ(manager->DrawingList().size(), 1u);
    // The next press draws again.
    feed.at[world.Clock().frame + 1].push_back([this] { engine::input::FeedPointerDown(Screen({-3, -3})); });
    world.Frames(2);
    EXPECT_NE(manager->CurrentDrawing(), nullptr);
}

TEST_F(DrawingManager, AShortStrokeCutByAWallIsDropped) {
    Wall({0.9f, 0}, {1, 4}, "Ground"); // x from 0.4
    ASSERT_TRUE(Press({0, 0}));
    MovePen({0.3f, 0});
    // This segment enters the wall at 0.4. Cutting it leaves two points at most, fewer than the
    // three needed to be kept.
    MovePen({0.6f, 0});
    EXPECT_EQ(manager->CurrentDrawing(), nullptr);
    EXPECT_EQ(manager->DrawnCountCurrent(), 0);
}

TEST_F(DrawingManager, NoStopDrawingLayersDoNotCut) {
    Wall({2, 0}, {1, 4}, "Water");
    // The layer's bit is added to the mask the document set, so the same wall shape that ends a
    // stroke on Ground lets this one through with its ten points.
    manager->noStopDrawingLayers |= 1u << engine::LayerMask::NameToLayer("Water");
    ASSERT_TRUE(Press({0, 0}));
    for (float x = 0.3f; x < 3.05f; x += 0.3f)
        MovePen({x, 0});
    ASSERT_NE(manager->CurrentDrawing(), nullptr);
    EXPECT_EQ(manager->CurrentDrawing()->PointsCount(), 10);
}

TEST_F(DrawingManager, OptimisationZeroKeepsEveryBakedVertex) {
    struct Case {
        float optimization;
        std::size_t vertices;
    };
    // Six collinear points bake into twelve outline vertices; simplification keeps the four corners.
    for (Case c : {Case{0, 12}, Case{-1, 12}, Case{0.01f, 4}}) {
        manager->drawingTemplate->optimization = c.optimization;
        manager->Setup(3, 0);
        ASSERT_TRUE(Press({-4, -6}));
        PD2_Drawing* stroke = manager->CurrentDrawing();
        for (int i = 1; i <= 6; ++i)
            MovePen({-4.0f + 0.5f * static_cast<float>(i), -6});
        // The outline is still whole while drawing, two vertices for each of six points, whatever
        // the tolerance; simplification comes with the release, as does the change from trigger to
        // solid.
        ASSERT_EQ(stroke->Collider()->GetPath(0).size(), 12u);
        manager->OnPointerUp();
        EXPECT_EQ(stroke->Collider()->GetPath(0).size(), c.vertices) << c.optimization;
        EXPECT_FALSE(stroke->Collider()->IsTrigger());
        // Clears this round's stroke, and the frame lets that take effect before the next
        // tolerance is tried.
        manager->ToDefault();
        world.Frame();
    }
}

TEST_F(DrawingManager, TheLastStrokeStartsPlayAndLaterPressesAreIgnored) {
    manager->Setup(1, 0);
    ASSERT_TRUE(Press({0, 0}));
    for (int i = 1; i <= 4; ++i)
        MovePen({0.5f * static_cast<float>(i), 0});
    EXPECT_EQ(host->drawStarted, 2) << "each accepted movement from the third point on";
    manager->OnPointerUp();
    EXPECT_TRUE(manager->IsDrawed());
    EXPECT_EQ(host->playStarted, 1);
    EXPECT_EQ(host->drawCount, 0);
    EXPECT_EQ(host->tutorial, 1);
    // Queued for the coming frame, because the feed looks up the frame that is starting and would
    // not return to an earlier key.
    feed.at[world.Clock().frame + 1].push_back([this] { engine::input::FeedPointerDown(Screen({-3, -3})); });
    world.Frames(2);
    EXPECT_EQ(manager->CurrentDrawing(), nullptr);
}

} // namespace
} // namespace game_test
