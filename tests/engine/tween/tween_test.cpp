/*
 * Steps a World frame by frame and checks what tweens have written by then, and when they report
 * completion. A tween reads its start through a getter, writes through a setter and belongs to an
 * owner or target, by which it can be killed. Most durations are chosen as whole numbers of
 * sixtieth-second frames, so a test can stop one frame short, see no completion, and then step
 * once more. The later tests drive the same machinery through authored components, waypoint paths
 * and interface elements.
 */
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/register.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::tween;

namespace {

struct Host : Component {
    float value = 0;
};

// The world is declared first because members are built in order, and the object is created while
// it exists. FloatTo ties each tween to host, so Kill(host) and the destruction of the object both
// reach it.
struct Tweens : ::testing::Test {
    World world;
    GameObject* object = GameObject::Create("Host");
    Host* host = object->AddComponent<Host>();
    int completions = 0;

    Tween FloatTo(float end, float duration) {
        return Float(
                   host, [this] { return host->value; }, [this](float v) { host->value = v; }, end, duration)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(Tweens, HalfSecondAtSixtyFramesEndsInTheThirtiethFrame) {
    FloatTo(1, 0.5f);
    // Half a second is 30 frames, so 29 of them leave a linear tween at 29/30 and still running.
    world.Frames(29);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(host->value, 29.0f / 30.0f, 1e-4f);
    world.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->value, 1.0f);
    world.Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(Tweens, EveryEaseEndsExactlyOnItsEndValue) {
    // Walks the enum by number, which relies on InOutElastic being its last value; an ease added
    // after it would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
        auto ease = static_cast<Ease>(e);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        // Start and end are values a float cannot hold exactly. The exact comparison below
        // therefore demands the end value itself in the last frame, not a sum that comes close to
        // it.
        host->value = 0.1f;
        completions = 0;
        FloatTo(0.7f, 0.25f).SetEase(ease);
        // A quarter of a second is 15 frames: 14 without completion, then the one that ends it.
        world.Frames(14);
        EXPECT_EQ(completions, 0);
        world.Frame();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(host->value, 0.7f);
    }
}

// Setters have to cope with values outside the range from start to end, since these curves pass 1
// before settling or dip below 0 at first.
TEST_F(Tweens, OvershootingEasesLeaveTheRangeOnTheWay) {
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
}

TEST_F(Tweens, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    Time::SetTimeScale(0);
    float real = 0;
    Float(
        host, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
        .SetRealTime();
    FloatTo(1, 0.5f);
    world.Frames(30);
    // The real-time tween used up its half second while the scaled one did not move at all, so the
    // latter still needs its full 30 frames below.
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(host->value, 0.0f);
    EXPECT_EQ(completions, 0);
    // The time scale is shared by everything that runs, so it goes back to 1 here, which also lets
    // the waiting tween play.
    Time::SetTimeScale(1);
    world.Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DelayHoldsTheStartValueUntilItIsOver) {
    FloatTo(1, 0.25f).SetDelay(0.25f);
    host->value = 0.5f; // read when the delay ends, not when the tween is made
    // The delay takes the first 15 frames and the tween the next 15, so completion is due in frame
    // 30: 15 + 14 + 1.
    world.Frames(15);
    EXPECT_EQ(host->value, 0.5f);
    world.Frames(14);
    EXPECT_EQ(completions, 0);
    EXPECT_GT(host->value, 0.5f);
    world.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->value, 1.0f);
}

TEST_F(Tweens, LoopsRestartOrYoyoAndCountRounds) {
    struct Case {
        LoopType type;
        int loops;
        float endValue;
    };
    // A yoyo turns round after each round, so an even number of rounds ends at the start value 0
    // and an odd number at 1. Restart ends at 1 for any number.
    for (Case c :
         {Case{LoopType::Restart, 3, 1.0f}, Case{LoopType::Yoyo, 2, 0.0f}, Case{LoopType::Yoyo, 3, 1.0f}}) {
        host->value = 0;
        completions = 0;
        int rounds = 0;
        FloatTo(1, 0.25f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++rounds; });
        // Each round lasts 15 frames. Three loops take 45, so after 44 the tween must not have
        // completed.
        world.Frames(15 * c.loops - 1);
        EXPECT_EQ(completions, 0);
        world.Frame();
        EXPECT_EQ(rounds, c.loops);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(host->value, c.endValue);
    }
    Tween forever = FloatTo(1, 0.1f).SetLoops(-1, LoopType::Yoyo);
    world.Frames(120);
    EXPECT_TRUE(forever.IsActive());
    // The count is still the 1 from the last case: 120 frames hold about twenty rounds of 0.1
    // seconds, and none of them counts as completion.
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& t = object->GetTransform();
    GameObject* other = GameObject::Create("Other");
    LocalMove(t, {10, 0, 0}, 1);
    Scale(t, {2, 2, 1}, 1);
    LocalMove(other->GetTransform(), {5, 0, 0}, 0.5f);
    world.Frames(6);
    // Kill returns how many tweens it ended, here the move and the scale, which share the
    // transform as their target.
    EXPECT_EQ(Kill(&t), 2);
    Vec3 stopped = t.LocalPosition();
    world.Frames(60);
    EXPECT_EQ(t.LocalPosition(), stopped);
    EXPECT_EQ(other->GetTransform().LocalPosition(), (Vec3{5, 0, 0}));
    FloatTo(3, 1);
    // With true as second argument the tween is completed instead of just dropped: it jumps to its
    // end value 3 and calls OnComplete.
    EXPECT_EQ(Kill(host, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host->value, 3.0f);
}

TEST_F(Tweens, ADestroyedOwnerEndsItsTweensSilently) {
    FloatTo(1, 0.5f);
    world.Frames(5);
    Destroy(object);
    // 5 + 40 frames are more than the 30 the tween needed, so it was dropped and not merely late.
    // Its setter writes into host, which must not happen once the object is gone.
    world.Frames(40);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(Tweens, AuthoredTweenPlaysOnEnableAndRestartsFromItsStart) {
    // The document names its component by type, so the types have to be registered before it is
    // instantiated.
    RegisterComponents();
    Json doc = {
        {"name", "Star"},
        {"components",
         {{{"type", "TweenAnimation"}, {"kind", 2}, {"from", {0, 0}}, {"to", {1, 1}}, {"duration", 0.5}}}}};
    GameObject* star = InstantiateDocument(doc, "star.json");
    ASSERT_NE(star, nullptr);
    auto* anim = star->GetComponent<TweenAnimation>();
    int done = 0;
    anim->onComplete = [&] { ++done; };
    // The start value is applied at once, before the first frame, so the object never shows at
    // full size.
    EXPECT_EQ(star->GetTransform().LocalScale().x, 0.0f);
    world.Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(star->GetTransform().LocalScale(), (Vec3{1, 1, 1}));
    anim->Restart();
    EXPECT_EQ(star->GetTransform().LocalScale().x, 0.0f);
    world.Frames(15);
    EXPECT_NEAR(star->GetTransform().LocalScale().x, 0.5f, 1e-4f);
    world.Frames(15);
    EXPECT_EQ(done, 2);
}

TEST_F(Tweens, PathTweenWalksTheWaypointsAtConstantSpeed) {
    // The path is 3 + 1 = 4 units long, and 0.75 of that is 3, which is exactly the corner.
    // Progress counts length, not waypoints.
    EXPECT_EQ(PointAlong({{0, 0}, {3, 0}, {3, 1}}, 0.75f), (Vec3{3, 0, 0}));
    auto* path = object->AddComponent<PathTween>();
    // Keeps the component from starting by itself; Restart below begins once the path is complete.
    path->playOnEnable = false;
    path->waypoints = {{2, 0}, {2, 2}};
    path->duration = 1;
    bool done = false;
    path->onComplete = [&] { done = true; };
    path->Restart();
    // The path starts at the object's own position, so it runs from (0, 0) over (2, 0) to (2, 2).
    // Half of its 4 units ends at the corner.
    world.Frames(30);
    EXPECT_NEAR(object->GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(object->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_FALSE(done);
    world.Frames(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(object->GetTransform().Position(), (Vec3{2, 2, 0}));
}

} // namespace

namespace {

TEST_F(Tweens, InterfaceTargetsFillMoveColourAndFade) {
    auto* rect = object->AddComponent<ui::RectTransform>();
    auto* image = object->AddComponent<ui::Image>();
    auto* group = object->AddComponent<ui::CanvasGroup>();
    image->fillAmount = 0;
    FillAmount(*image, 1, 0.5f);
    AnchoredMove(*rect, {100, -50}, 0.5f).SetEase(Ease::OutCubic);
    ColorTo(*image, {1, 0, 0, 1}, 0.5f);
    Fade(*group, 0, 0.5f).SetRealTime();
    world.Frames(15);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    // OutCubic at half time gives 1 - 0.5 * 0.5 * 0.5 = 0.875, so x is about 87.5 here.
    EXPECT_GT(rect->anchoredPosition.x, 50.0f); // ahead of linear
    world.Frames(15);
    EXPECT_EQ(image->fillAmount, 1.0f);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{100, -50}));
    EXPECT_EQ(object->GetTransform().LocalPosition(), (Vec3{100, -50, 0})); // laid out as it moves
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(group->alpha, 0.0f);
}

} // namespace
