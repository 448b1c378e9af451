// Panels: the popup base over the menu animation controller and its item kinds.

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "toolkit/menu_anim_control.h"
#include "toolkit/menu_items.h"
#include "toolkit/popup_base.h"
#include "toolkit/register.h"

#include <gtest/gtest.h>

using toolkit::PopupBase;

namespace {

using namespace NTool::UI::MenuAnim;

// Runs a popup and its menu animation controller on one panel object through simulated frames,
// counting in `started` and `closed` how often the two callbacks passed to Show fire. A test adds
// items, shows or hides the popup, steps the world and then reads the counters and the items'
// state. Nothing advances between calls unless a test runs frames, so the tests choose exactly
// when a hide or a click lands. `world` is declared before `root` and so is constructed before the
// panel object is created, and SetUp registers the component types before it adds any component.
struct PanelFixture : ::testing::Test {
    engine::World world;
    engine::GameObject* root = engine::GameObject::Create("Panel");
    MenuAnimControl* control = nullptr;
    PopupBase* popup = nullptr;
    int started = 0, closed = 0;

    void SetUp() override {
        engine::ui::RegisterComponents();
        toolkit::RegisterComponents();
        control = root->AddComponent<MenuAnimControl>();
        popup = root->AddComponent<PopupBase>();
    }
    // The child is given its inactive state before the item component is added, so by default an
    // item begins hidden. The rect and image come first, which lets a test fetch them from the
    // returned item. Appending to `control->items` is what puts the item under the controller.
    template <class Item> Item* AddItem(const char* name, float delayShow = 0, bool active = false) {
        engine::GameObject* child = engine::GameObject::Create(name, &root->GetTransform());
        child->AddComponent<engine::ui::RectTransform>();
        child->AddComponent<engine::ui::Image>();
        child->SetActive(active);
        auto* item = child->AddComponent<Item>();
        control->items.push_back({engine::Ref<MenuItem>(item), delayShow, 0});
        return item;
    }
    // Both callbacks capture the fixture, so repeated calls add to the same counters and a test
    // can tell how many shows completed.
    void Show(float delay = 0) {
        popup->Show(
            {}, delay, [this] { ++started; }, [this] { ++closed; });
    }
    /// Frames until `done` holds; the frame count, or -1.
    int FramesUntil(const std::function<bool()>& done, int max = 600) {
        // The frame runs before the condition is checked, so a condition that already holds still
        // costs one frame and the smallest result is 1. The limit of 600 frames is ten seconds at
        // the 60 frames a second the timing checks assume.
        for (int i = 1; i <= max; ++i) {
            world.Frame();
            if (done()) return i;
        }
        return -1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
};

TEST_F(PanelFixture, AShowStartsAfterItsDelayAndCompletesAfterTheSlowestItem) {
    auto* move = AddItem<ItemMove>("Move", 0.2f);
    move->hidePos = {0, -1000};
    move->showTime = 0.3f;
    move->thisRectTF = move->GetComponent<engine::ui::RectTransform>();
    // The rect is put at its hidden place by hand, so the check after 29 frames can show that the
    // delay leaves it there.
    move->thisRectTF->anchoredPosition = move->hidePos;
    Show(0.5f);
    // 29 frames are 0.483 s, just short of the 0.5 s delay.
    Frames(29);
    EXPECT_FALSE(control->IsShow());
    EXPECT_FLOAT_EQ(move->thisRectTF->anchoredPosition.y, -1000);
    int frames = FramesUntil([&] { return started > 0; });
    // 0.5 s before the items start, then 0.2 s of item delay and 0.3 s of motion.
    EXPECT_NEAR((29 + frames) / 60.0, 1.0, 0.05);
    EXPECT_FLOAT_EQ(move->thisRectTF->anchoredPosition.y, 0);
    EXPECT_EQ(started, 1);
}

TEST_F(PanelFixture, ShowingAShownPanelRewiresButNeverStartsAgain) {
    AddItem<ItemActive>("Body");
    Show();
    Frames(5);
    ASSERT_EQ(started, 1);
    // This show comes after the first one completed, so its start callback is not run and the
    // count stays at 1.
    Show();
    Frames(5);
    EXPECT_EQ(started, 1);
}

TEST_F(PanelFixture, HidingAPanelThatIsNotShownDoesNothing) {
    AddItem<ItemActive>("Body");
    popup->Hide();
    Frames(5);
    EXPECT_EQ(closed, 0);
}

TEST_F(PanelFixture, AHideDuringTheShowDelayIsIgnoredAndThePanelStillAppears) {
    auto* body = AddItem<ItemActive>("Body");
    Show(0.3f);
    Frames(3);
    // Three frames are 0.05 s into a delay of 0.3 s. The hide is dropped, not queued: the start
    // callback still arrives and `closed` stays 0.
    popup->Hide();
    int frames = FramesUntil([&] { return started > 0; });
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(body->GetGameObject()->ActiveSelf());
    EXPECT_EQ(closed, 0);
}

TEST_F(PanelFixture, TheCloseButtonHidesWhileAppearingButNotBeforeTheDelayIsOver) {
    engine::GameObject* closeObject = engine::GameObject::Create("Close", &root->GetTransform());
    auto* close = closeObject->AddComponent<engine::ui::Button>();
    popup->btnClose = close;
    auto* fade = AddItem<ItemImageTranformColor>("Fade");
    fade->showTime = 1;
    Show(0.2f);
    Frames(2);
    close->Click(); // still waiting for the delay
    // Now 22 frames, about 0.37 s, have passed: beyond the 0.2 s delay but well inside the fade of
    // 1 s, so the panel counts as shown while its start callback is still due.
    Frames(20);
    EXPECT_TRUE(control->IsShow());
    EXPECT_EQ(started, 0);
    close->Click(); // appearing: hides
    FramesUntil([&] { return closed > 0; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(started, 0); // the show's completion never runs
    EXPECT_FALSE(fade->GetGameObject()->ActiveSelf());
}

TEST_F(PanelFixture, TwoShowsBeforeEitherTookEffectBothComplete) {
    AddItem<ItemActive>("Body");
    Show();
    // No frame separates the two calls, so the first has not completed yet. Both start callbacks
    // are kept and run, unlike a show of a panel that is already up.
    Show();
    Frames(5);
    EXPECT_EQ(started, 2);
}

TEST_F(PanelFixture, APingPongMoveOvershootsByItsForceAndComesBack) {
    auto* move = AddItem<ItemMove>("Move");
    move->hidePos = {0, -1000};
    move->showType = MoveType::PingPong;
    move->showForcePingPong = 50;
    move->showTime = 1.1f;
    move->thisRectTF = move->GetComponent<engine::ui::RectTransform>();
    move->thisRectTF->anchoredPosition = move->hidePos;
    float highest = -2000;
    Show();
    int frames = FramesUntil([&] {
        // Sampling inside the condition catches the position after each frame, including the last.
        // The peak is 1050 units from the start, which at 1000 units a second is 1.05 s, or 63
        // frames.
        highest = std::max(highest, move->thisRectTF->anchoredPosition.y);
        return started > 0;
    });
    EXPECT_FLOAT_EQ(highest, 50);
    EXPECT_FLOAT_EQ(move->thisRectTF->anchoredPosition.y, 0);
    // (1000 + 2 × 50) units at (1100 / 1.1) per second: about 1.1 s after the first frame.
    EXPECT_NEAR(frames / 60.0, 1.1, 0.07);
}

TEST_F(PanelFixture, UnscaledItemsKeepMovingWhileGameTimeIsStopped) {
    control->unScaleTime = true;
    auto* fade = AddItem<ItemImageTranformColor>("Fade");
    fade->thisImage = fade->GetComponent<engine::ui::Image>();
    // Starting fully transparent makes the final alpha of 1 proof that the fade ran while game
    // time stood still.
    fade->thisImage->color = {1, 1, 1, 0};
    Show();
    world.Frame(); // the controller's own one-frame delay counts game time
    engine::Time::SetTimeScale(0);
    int frames = FramesUntil([&] { return started > 0; });
    // The scale is set through a static call rather than on the fixture, so it is put back before
    // the checks.
    engine::Time::SetTimeScale(1);
    EXPECT_GT(frames, 0);
    EXPECT_FLOAT_EQ(fade->thisImage->color.a, 1);
}

TEST_F(PanelFixture, AHideDuringTheShowReversesTheItemsFromWhereTheyAre) {
    auto* move = AddItem<ItemMove>("Move");
    move->hidePos = {0, -600};
    move->showTime = move->hideTime = 1;
    move->thisRectTF = move->GetComponent<engine::ui::RectTransform>();
    move->thisRectTF->anchoredPosition = move->hidePos;
    Show();
    Frames(20);
    // A third of a second into a move of one second the item is roughly a third of the way up. The
    // checks ask just that it lies strictly between its two ends, so a frame of start delay does
    // not matter.
    float midway = move->thisRectTF->anchoredPosition.y;
    EXPECT_GT(midway, -600);
    EXPECT_LT(midway, 0);
    popup->Hide();
    FramesUntil([&] { return closed > 0; });
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(move->thisRectTF->anchoredPosition.y, -600);
    EXPECT_FALSE(move->GetGameObject()->ActiveSelf());
}

TEST_F(PanelFixture, APanelWithoutAControllerStartsAndClosesAtOnce) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* plain = bare->AddComponent<PopupBase>();
    plain->Show(
        {}, 0, [this] { ++started; }, [this] { ++closed; });
    // No frame has run since Show: with no controller to wait for, the callbacks fire inside the
    // calls themselves.
    EXPECT_EQ(started, 1);
    plain->Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(plain->IsShow());
}

} // namespace
