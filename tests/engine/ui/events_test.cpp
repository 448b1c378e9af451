/*
 * Drives simulated pointer events through a small overlapping UI and checks which button listeners
 * fire. The fixture builds the objects and its listeners append names to one shared list, so each
 * test compares both which clicks arrived and their order. Taps go through the pointer path, while
 * scripted clicks address an object by its hierarchy path.
 */
#include "fixture.h"

#include "engine/core/log.h"
#include "engine/ui/selectable.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A full-screen button behind a panel that holds an OK button (canvas 1080×1920 on a 540×960 screen).
struct Clicks : UiFixture {
    // Members initialise in declaration order, so Back exists before Panel and Ok. The tests rely
    // on this stacking: later objects are hit first. Moving a declaration also risks using a
    // pointer before it is set.
    Image* backImage = AddImage("Back", canvasObject, {0, 0}, {1080, 1920});
    Button* back = backImage->GetGameObject()->AddComponent<Button>();
    Image* panel = AddImage("Panel", canvasObject, {0, 0}, {600, 600});
    Button* ok = AddImage("Ok", panel->GetGameObject(), {0, -200}, {200, 100})
                     ->GetGameObject()
                     ->AddComponent<Button>();
    std::vector<std::string> clicked;

    Clicks() {
        back->onClick.AddListener([this] { clicked.push_back("Back"); });
        ok->onClick.AddListener([this] { clicked.push_back("Ok"); });
    }
    void Tap(Vec2 screen) { Release(Press(screen)); }
    // Returns its point so that a release can be nested around it, either at the same place or
    // shifted by an offset.
    Vec2 Press(Vec2 screen) {
        events->Pointer(screen, true, true, false);
        return screen;
    }
    void Release(Vec2 screen) { events->Pointer(screen, false, false, true); }
};

// Screen points: the centre is (270, 480); canvas units are half a pixel.
constexpr Vec2 kOnOk{270, 380}, kOnPanel{270, 550}, kOutside{40, 900};

TEST_F(Clicks, TheTopMostTargetTakesTheClickAndNothingBelowIt) {
    auto hits = events->RaycastAll(kOnOk);
    // Stops the test here on a wrong count, since the next lines index three elements.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "Ok");
    EXPECT_EQ(hits[1].object->Name(), "Panel");
    EXPECT_EQ(hits[2].object->Name(), "Back");
    Tap(kOnOk);
    Tap(kOnPanel); // the panel swallows it
    Tap(kOutside);
    // Three taps give two names, because the one on the panel reaches no listener.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Ok", "Back"}));
    EXPECT_TRUE(events->PointerOverUI());
}

TEST_F(Clicks, AStillPointerStillKnowsWhetherItIsOverTheInterfaceWhenThatChanges) {
    // A still pointer with no button skips the hit test; the answer is worked out when it is asked.
    const Vec2 hover = kOnPanel;
    events->Pointer(hover, false, false, false);
    EXPECT_TRUE(events->PointerOverUI());
    panel->GetGameObject()->SetActive(false);
    backImage->GetGameObject()->SetActive(false);
    events->Pointer(hover, false, false, false);
    EXPECT_FALSE(events->PointerOverUI());
    backImage->GetGameObject()->SetActive(true);
    events->Pointer(hover, false, false, false);
    events->Pointer(hover, false, false, false);
    EXPECT_TRUE(events->PointerOverUI());
    // Panel is still inactive, so the point it used to cover now belongs to Back.
    Tap(hover);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Back"}));
}

TEST_F(Clicks, ANonTargetGraphicLetsTheClickThrough) {
    panel->raycastTarget = false;
    Tap(kOnPanel);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Back"}));
}

TEST_F(Clicks, AClickNeedsTheReleaseOverThePressedTarget) {
    // The release lands at (270, 580). Ok spans y 355 to 405 and the panel 330 to 630, so the
    // pointer ends on the panel.
    Release(Press(kOnOk) + Vec2{0, 200});
    EXPECT_TRUE(clicked.empty());
    Press(kOnOk);
    EXPECT_TRUE(ok->IsPressed());
    EXPECT_LT(ok->GetTransform().LocalScale().x, 1.0f); // the pressed look
    Release(kOnOk);
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(ok->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Ok"}));
}

TEST_F(Clicks, DisabledOrGroupBlockedButtonsDoNotClick) {
    ok->interactable = false;
    Tap(kOnOk);
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    ok->interactable = true;
    group->interactable = false;
    Tap(kOnOk);
    group->blocksRaycasts = false;
    Tap(kOnOk); // the group is invisible to raycasts: Back is hit
    // Of three taps only the last clicks: a button that is not interactable, by itself or through
    // its group, still keeps the tap from Back.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Back"}));
}

TEST_F(Clicks, ScriptedClicksFindButtonsByPath) {
    EXPECT_TRUE(events->ClickPath("Canvas/Panel/Ok"));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Ok"}));
    Log::Clear();
    EXPECT_FALSE(events->ClickPath("Canvas/Panel/Cancel"));
    ok->interactable = false;
    EXPECT_FALSE(events->ClickPath("Canvas/Panel/Ok"));
    panel->GetGameObject()->SetActive(false);
    EXPECT_FALSE(events->ClickPath("Canvas/Panel/Ok"));
    // One warning for each refusal since the log was cleared: unknown path, button not
    // interactable, inactive parent.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u);
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(Clicks, TogglesFlipAndReport) {
    auto* toggle =
        AddImage("Sound", canvasObject, {300, 800}, {100, 100})->GetGameObject()->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(events->ClickPath("Canvas/Sound"));
    EXPECT_TRUE(events->ClickPath("Canvas/Sound"));
    // The toggle starts off, so the first click reports true.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
