// The play screens in the GamePlay scene: HUD, win and lose panels and the controller's use of them.

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/collection/data_dog.h"
#include "game/collection/ui_shop.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/gameplay/ui_game_play.h"
#include "game/gameplay/ui_lose.h"
#include "game/gameplay/ui_win.h"
#include "game/progression/popup_coming_soon.h"
#include "game/progression/system_variables.h"
#include "tests/support/gameplay_fixture.h"
#include "toolkit/sound_manager.h"

using game::actors::GAME_STATE;
using game::actors::GameStateName;
using game::collection::DataDog;
using game::gameplay::BarStar;
using game::gameplay::DataInLevel;
using game::gameplay::PopupWinInformation;
using game::gameplay::UIGamePlay;
using game::gameplay::UILose;
using game::gameplay::UIWin;
using game::progression::PopupComingSoon;
using game::progression::SystemVariables;

namespace game_test {
namespace {

// Most of these tests call the panels' click handlers directly and set the session's state by
// hand, so a screen can be reached without playing a level through.
class Screens : public GameplayFixture {
protected:
    // Developer mode and the forced offline state are global and would outlive the fixture; left
    // set, they would change what the next test sees.
    void TearDown() override {
        SystemVariables::IsHackOwner = false;
        engine::Device::SetForcedOffline(false);
        GameplayFixture::TearDown();
    }
    UIGamePlay* Hud() { return Controller()->uiGamePlay.Get(); }
    UIWin* Win() { return Controller()->uiWin.Get(); }
    UILose* Lose() { return Controller()->uiLose.Get(); }
    // The tests count 60 frames to the second, so Frames(30) is half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
    // An unset reference counts as inactive, as does a button whose parent is hidden. A false
    // result therefore does not tell the two apart.
    static bool Active(const engine::Ref<engine::ui::Button>& button) {
        return button && button->GetGameObject()->ActiveInHierarchy();
    }
    // The level is won by setting the state, with no stroke drawn. A failed assertion in here
    // returns from the helper only; the calling test runs on.
    void WinNow() {
        Controller()->Session().SetGameState(GAME_STATE::WIN);
        ASSERT_TRUE(FramesUntil([&] { return Win()->IsShow(); }, 200));
    }
    // LOSE is entered by way of PLAY, while WinNow sets WIN from whatever state the level is in.
    void LoseNow() {
        Controller()->Session().SetGameState(GAME_STATE::PLAY);
        Controller()->Session().SetGameState(GAME_STATE::LOSE);
        ASSERT_TRUE(FramesUntil([&] { return Lose()->IsShow(); }, 200));
    }
    /// Lays the screens out as a drawn frame would (a headless frame draws nothing).
    static void LayOut() {
        // Run this after the animations have settled and before Bounds() is read, since the
        // corners depend on the layout.
        for (engine::ui::Canvas* canvas : engine::ui::Canvas::AllBottomFirst())
            canvas->UpdateLayout();
    }
    // Takes corners 0 and 2 as the lower left and the upper right, which holds for elements that
    // are not rotated. Corners at (10, 20) and (110, 70) give a rectangle at (10, 20), 100 wide
    // and 50 high.
    static engine::ui::Rect Bounds(const engine::GameObject& o) {
        std::array<engine::Vec2, 4> c = o.GetComponent<engine::ui::RectTransform>()->WorldCorners();
        return engine::ui::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0
    // to 10 and one starting at 10 are apart.
    static bool Overlaps(engine::ui::Rect a, engine::ui::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    /// Every element of the HUD's two rows on screen: buttons, plates, the ink bar and its stars, the
    /// hint's hand (not the out-of-ink line, which is a message under them).
    std::vector<engine::GameObject*> HudElements() {
        std::vector<engine::GameObject*> out;
        // A std::function, so that the lambda can call itself through its name.
        std::function<void(engine::Transform&)> visit = [&](engine::Transform& node) {
            for (engine::Transform* child : node.Children()) {
                engine::GameObject* object = child->GetGameObject();
                // Skipping a node skips everything below it as well. A node without a
                // RectTransform is not listed, but its children are still visited.
                if (!object->ActiveInHierarchy() || object->Name() == "OutOfInk") continue;
                if (object->GetComponent<engine::ui::RectTransform>()) out.push_back(object);
                visit(*child);
            }
        };
        visit(*Hud()->GetTransform().Find("Top"));
        return out;
    }
    // Looks for a part of a line in the last 200 log lines, so a negative answer speaks for that
    // stretch only.
    static bool Logged(const std::string& line) {
        for (const std::string& l : engine::Log::Tail(200))
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Screens, TheHudShowsTheLevelItsStrokesAndItsFullTime) {
    ASSERT_TRUE(StartAt(1));
    ASSERT_TRUE(FramesUntil([&] { return Hud()->IsShow(); }, 10));
    // Gives the HUD time to settle before its texts are read.
    Frames(40);
    const DataInLevel& data = Controller()->Session().GetLevelController()->Data();
    EXPECT_EQ(Hud()->txtLevel->text, "LEVEL 1");
    EXPECT_EQ(Hud()->txtDrawCount->text, std::to_string(data.DrawCount()));
    EXPECT_EQ(Hud()->chronograph->txtTime->text, std::to_string(data.Time()));
    // The stopped clock is why the text can be compared with the level's full time.
    EXPECT_FALSE(Hud()->chronograph->isPlay);
    EXPECT_FALSE(Active(Hud()->btnWinHack)) << "the developer button needs developer mode";
}

TEST_F(Screens, OfflineTheBadgeStaysThroughDrawingAndPlayAndCoversNoHudElement) {
    // Set before the level starts, so the whole attempt runs offline.
    engine::Device::SetForcedOffline(true);
    SystemVariables::IsHackOwner = true; // the developer's win button shows too
    ASSERT_TRUE(StartAt(11));            // a level with a hint: one that teaches shows its tip instead
    // Both buttons must be up before the elements are collected, because HudElements() leaves
    // inactive ones out and they would escape the overlap check.
    ASSERT_TRUE(FramesUntil([&] { return Active(Hud()->btnHint) && Active(Hud()->btnSkip); }, 200));
    Frames(30);
    toolkit::PopupBase* badge = Controller()->uiNoInternet.Get();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsShow()) << "offline, the badge shows while the level is drawn";
    LayOut();
    engine::GameObject* body = badge->GetTransform().Find("Body")->GetGameObject();
    ASSERT_TRUE(body->ActiveInHierarchy());
    const engine::ui::Rect spot = Bounds(*body);
    // Its foot stays inside the HUD's depth (302 units from the top), above every hive a level may hang.
    const engine::ui::Canvas* canvas = body->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Turns the canvas height from its own units into the scale Bounds() uses. With a height of
    // 1920 and a factor of 0.5 the top is at 960, and the badge may reach down to 960 - 151 = 809.
    const float top = canvas->Size().y * canvas->ScaleFactor();
    EXPECT_GE(spot.y, top - 302 * canvas->ScaleFactor());
    const std::vector<engine::GameObject*> hud = HudElements();
    // Guards the loop below, which would pass without checking anything if the walk found no
    // elements.
    EXPECT_GT(hud.size(), 12u);
    for (engine::GameObject* element : hud)
        EXPECT_FALSE(Overlaps(spot, Bounds(*element))) << element->Name();
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    Frames(30);
    EXPECT_TRUE(badge->IsShow()) << "and while it is played";
}

TEST_F(Screens, TheShopOpenedFromTheWinScreenCoversNothingOfTheHudNorTheOfflineBadge) {
    // Offline, so that the badge is up and takes part in the comparison.
    engine::Device::SetForcedOffline(true);
    ASSERT_TRUE(StartAt(1));
    WinNow();
    Win()->OnShopClick();
    toolkit::PopupBase* shop = game::collection::UIShop::Current();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return shop->IsShow(); }, 120));
    Frames(30);
    LayOut();
    std::vector<engine::GameObject*> hud = HudElements();
    ASSERT_FALSE(hud.empty());
    // The badge belongs to another popup and is not found by the walk from the HUD's "Top", so it
    // is added by hand.
    hud.push_back(Controller()->uiNoInternet->GetTransform().Find("Body")->GetGameObject());
    engine::Transform& body = *shop->GetTransform().Find("Body");
    // The ribbon is measured apart from its board because a parent's rectangle does not grow with
    // a child that sticks out of it.
    for (const char* part : {"Board", "Board/Ribbon", "Close"}) {
        engine::GameObject* piece = body.Find(part)->GetGameObject();
        ASSERT_TRUE(piece->ActiveInHierarchy()) << part;
        for (engine::GameObject* element : hud)
            EXPECT_FALSE(Overlaps(Bounds(*piece), Bounds(*element))) << part << " covers " << element->Name();
    }
}

TEST_F(Screens, TheMarkersSitAtTheThresholdsOfTheBar) {
    ASSERT_TRUE(StartAt(1));
    BarStar& bar = *Hud()->barStar;
    // The markers are placed as fractions of this width: on a bar 500 wide, 0.4 and 0.7 put them
    // at 200 and 350.
    float width = bar.rtfMask->Size().x;
    ASSERT_GT(width, 0);
    bar.OnSetup(0.4f, 0.7f, 3);
    EXPECT_FLOAT_EQ(bar.rtfArrow1->anchoredPosition.x, 0.4f * width);
    EXPECT_FLOAT_EQ(bar.rtfArrow2->anchoredPosition.x, 0.7f * width);
    EXPECT_FLOAT_EQ(bar.imgProcess->fillAmount, 1);
    struct Case {
        int star;
        bool on2, on3;
    };
    // Star 2 needs a count of at least two and star 3 a count of three. Going down from 3 to 0
    // also shows that a lit star is switched off again.
    for (Case c : {Case{3, true, true}, Case{2, true, false}, Case{1, false, false}, Case{0, false, false}}) {
        bar.SetImageStar(c.star);
        EXPECT_EQ(bar.imgStar2->sprite == bar.sprStarOn, c.on2) << c.star;
        EXPECT_EQ(bar.imgStar3->sprite == bar.sprStarOn, c.on3) << c.star;
    }
}

TEST_F(Screens, ASingleStrokeLevelShowsZeroAndDropsSkipAndHintOnceItsStrokeIsDrawn) {
    ASSERT_TRUE(StartAt(2));
    // The test rests on this level having a single stroke; should its data change, it stops here
    // rather than failing further on for an unclear reason.
    ASSERT_EQ(Controller()->Session().GetLevelController()->Data().DrawCount(), 1);
    // Skip is not there from the first frame, so its later absence means something only once it
    // has been seen.
    ASSERT_TRUE(FramesUntil([&] { return Active(Hud()->btnSkip); }, 120));
    EXPECT_TRUE(Active(Hud()->btnHint));
    ASSERT_TRUE(PlayScript("solution"));
    ASSERT_TRUE(RunUntil(GAME_STATE::PLAY, 600));
    Frames(30); // the hint button's hide animation
    EXPECT_EQ(Hud()->txtDrawCount->text, "0");
    EXPECT_FALSE(Active(Hud()->btnSkip));
    EXPECT_FALSE(Active(Hud()->btnHint));
}

TEST_F(Screens, LevelThreesHintIsFreeWithItsHandAtOnce) {
    ASSERT_TRUE(StartAt(3));
    ASSERT_TRUE(Controller()->Session().GetLevelController()->IsHint());
    ASSERT_TRUE(FramesUntil([&] { return Active(Hud()->btnHint); }, 120));
    // Two frames are enough here, whereas the hand on level 5 has to wait out timeDelayShowHand.
    Frames(2);
    EXPECT_TRUE(Hud()->itemHint->objHand->ActiveSelf());
    // GrantRewards() is not called in this test, so the hint can only be granted by being free.
    Hud()->OnHintClick();
    EXPECT_TRUE(Active(Hud()->btnHint)) << "granted: the button shrinks away rather than vanishing";
    Frames(5);
    // Five frames in, the shrinking is under way but not over.
    EXPECT_LT(Hud()->btnHint->GetTransform().LocalScale().x, 1.0f);
    Frames(30);
    EXPECT_FALSE(Active(Hud()->btnHint)) << "granted: the button goes once its hide animation ends";
    // The scale has to be restored after the animation, or the button would come back shrunken.
    EXPECT_EQ(Hud()->btnHint->GetTransform().LocalScale().x, 1.0f) << "ready for the next level";
    EXPECT_FALSE(Logged("Show Reward Ads"));
    EXPECT_FALSE(Hud()->objHintVideo->ActiveSelf()) << "a free hint wears no video badge";
    EXPECT_FALSE(Logged("Refused:"));
}

TEST_F(Screens, LevelFivesHintNeedsAVideoAndItsHandWaits) {
    ASSERT_TRUE(StartAt(5));
    ASSERT_TRUE(Controller()->Session().GetLevelController()->IsHint());
    ASSERT_TRUE(FramesUntil([&] { return Active(Hud()->btnHint); }, 120));
    Frames(2);
    EXPECT_FALSE(Hud()->itemHint->objHand->ActiveSelf());
    // Turns the delay from seconds into frames with five to spare: a delay of 3 seconds gives 185
    // frames.
    Frames(static_cast<int>(Hud()->itemHint->timeDelayShowHand * 60) + 5);
    EXPECT_TRUE(Hud()->itemHint->objHand->ActiveSelf());
    EXPECT_TRUE(Hud()->objHintVideo->ActiveSelf()) << "a hint behind a video wears the video badge";
    // Recorded before the click, as the shake moves this very position.
    const engine::Vec2 rest = Hud()->btnHint->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    Hud()->OnHintClick(); // no advertisement layer: not ready, nothing changes but the player is told
    EXPECT_TRUE(Active(Hud()->btnHint));
    EXPECT_TRUE(Logged("Show Reward Ads : Not Ready")) << "the request is still made, and logged";
    EXPECT_TRUE(Logged("Refused: No video right now. Try again soon."));
    // Six frames land in the middle of the shake; the 40 after it are enough for it to end.
    Frames(6);
    const engine::Vec2 shaken = Hud()->btnHint->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    EXPECT_NE(shaken.x, rest.x) << "the refused button shakes";
    Frames(40);
    const engine::Vec2 after = Hud()->btnHint->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    EXPECT_EQ(after.x, rest.x) << "and comes to rest where it was";
    EXPECT_EQ(after.y, rest.y);
    // Now the same click goes through, which shows that the refusal did not use up the hint.
    GrantRewards();
    Hud()->OnHintClick();
    Frames(30);
    EXPECT_FALSE(Active(Hud()->btnHint));
}

TEST_F(Screens, ReplayIsRefusedUntilDrawingBeganAndAfterTheLevelEnded) {
    ASSERT_TRUE(StartAt(1));
    ASSERT_TRUE(FramesUntil([&] { return Hud()->IsShow(); }, 10));
    // Only differences from this count matter, since it may not start at zero.
    int inter = SystemVariables::CountShowInter();
    Hud()->OnReplayClick();
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::SETUP);
    EXPECT_EQ(SystemVariables::CountShowInter(), inter);
    // Tells the session that drawing began without a stroke being made, which is all the replay
    // rule asks for.
    Controller()->Session().DrawStarted();
    Hud()->OnReplayClick();
    // Read with no frame in between: the old level is given up within the click itself.
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::NONE) << "replaced";
    EXPECT_EQ(SystemVariables::CountShowInter(), inter + 1);
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    // Drawing is marked as begun on the new attempt too, so that the refusal below can come only
    // from the level having ended.
    Controller()->Session().DrawStarted();
    Controller()->Session().SetGameState(GAME_STATE::WIN);
    Hud()->OnReplayClick();
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::WIN);
}

TEST_F(Screens, TheWinScreenPopsItsStarsAtHalfSecondsAndOpensTheInformationAtTwoAndAHalf) {
    ASSERT_TRUE(StartAt(1));
    Controller()->Session().SetGameState(GAME_STATE::WIN);
    ASSERT_TRUE(FramesUntil([&] { return Win()->IsShow(); }, 200));
    // The row starts when the panel's show animation has finished.
    ASSERT_TRUE(FramesUntil([&] { return Win()->barStar->anim->GetGameObject()->ActiveSelf(); }, 120));
    // Holds the frame at which each star appeared. At most one is added per frame, so stars
    // popping together would be recorded a frame apart and miss their times.
    std::vector<int> popped;
    int info = -1;
    for (int frame = 0; frame < 240; ++frame) {
        world.Frame();
        if (static_cast<int>(popped.size()) < Win()->barStar->StarsShown()) popped.push_back(frame);
        if (info < 0 && Win()->popupInformation->GetGameObject()->ActiveSelf()) info = frame;
    }
    ASSERT_EQ(popped.size(), 3u);
    // Frame numbers over 60 give seconds: the first star is due at frame 30, and 0.05 allows three
    // frames either way. The information is due at frame 150; had it never opened, info would
    // still be -1 and fail.
    EXPECT_NEAR(popped[0] / 60.0, 0.5, 0.05);
    EXPECT_NEAR(popped[1] / 60.0, 1.0, 0.05);
    EXPECT_NEAR(popped[2] / 60.0, 1.5, 0.05);
    EXPECT_NEAR(info / 60.0, 2.5, 0.05);
}

TEST_F(Screens, AReplayForFewerStarsLeavesTheCountWhereItWas) {
    ASSERT_TRUE(StartAt(1));
    // Puts three stars in the catalogue first, as both calls of Show below are measured against
    // that total.
    Catalogue().CompleteLevel(3, 5);
    ASSERT_EQ(Catalogue().Star(), 3);
    PopupWinInformation& info = *Win()->popupInformation;
    info.Show(1, 3, nullptr); // a 1-star replay of a 3-star level: the total stays 3
    EXPECT_EQ(info.starCount, 3);
    info.Show(3, 0, nullptr); // the first 3-star win: 0 → 3
    EXPECT_EQ(info.starCount, 3);
    // Hiding puts the text back to "0/0" instead of leaving the last total standing.
    info.Hide();
    EXPECT_EQ(info.txtProcessStar->text, "0/0");
}

TEST_F(Screens, NextOnTheLastLevelLoadsNothingAndSaysMoreLevelsAreComing) {
    // The first start loads the scene; only then is the catalogue asked for the number of its last
    // level.
    ASSERT_TRUE(StartAt());
    ASSERT_TRUE(StartAt(Catalogue().TotalLevel()));
    WinNow();
    Win()->OnNextClick();
    // Neither the level nor the state may move, though the win panel itself closes.
    EXPECT_EQ(Catalogue().LevelCurrent(), Catalogue().TotalLevel());
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::WIN);
    Frames(60);
    EXPECT_FALSE(Win()->IsShow());
    PopupComingSoon* soon = engine::FindObjectOfType<PopupComingSoon>();
    ASSERT_NE(soon, nullptr) << "the last level's Next leads nowhere";
    EXPECT_TRUE(soon->IsShow());
}

TEST_F(Screens, TheLoseScreenShowsTheEquippedDog) {
    ASSERT_TRUE(StartAt(1));
    DataDog* dogs = DataDog::Instance();
    ASSERT_NE(dogs, nullptr);
    ASSERT_GE(dogs->Count(), 3);
    // Going from 2 back to 0 would expose a panel that keeps the dog of an earlier round. With
    // just three skins the last index is 2 again.
    for (int index : {2, 0, dogs->Count() - 1}) {
        // Chosen before the level starts, so the attempt is set up with this skin.
        dogs->SetIndexSkinCurrent(index);
        ASSERT_TRUE(StartAt(1));
        LoseNow();
        auto* skeleton = Lose()->dogAnim->GetComponent<engine::anim::SkeletonGraphic>();
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(skeleton->GetSkeleton(), nullptr);
        EXPECT_EQ(skeleton->GetSkeleton()->SkinName(), dogs->SkinCurrent()->Skin()) << "skin " << index;
        // Leaves the lose panel by its own button before the next round starts the level again.
        Lose()->OnRetryClick();
    }
}

TEST_F(Screens, ALastStrokeEndingWhileTheHudAppearsLeavesSkipAndTheCounterAway) {
    ASSERT_TRUE(StartAt(2));
    // If the buttons were already up, the race between the stroke and the show animation would not
    // be tested at all.
    ASSERT_FALSE(Active(Hud()->btnSkip)) << "the HUD is expected to be still appearing";
    // The single stroke ends before the HUD's show animation is over.
    Hud()->StrokesLeft(0);
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    // Long enough for the show animation to finish, which is the moment it could wrongly bring the
    // buttons back.
    Frames(90);
    EXPECT_TRUE(Hud()->IsShow());
    EXPECT_FALSE(Active(Hud()->btnSkip));
    EXPECT_FALSE(Active(Hud()->btnHint));
    EXPECT_FALSE(Hud()->txtDrawCount->GetGameObject()->ActiveInHierarchy());
    // Skip, had it been reached anyway, skips nothing in play.
    int level = Catalogue().LevelCurrent();
    // With the reward granted, a missing advertisement cannot be what stops the skip; only the
    // state PLAY is left to do so.
    GrantRewards();
    Hud()->OnSkipClick();
    Frames(60);
    EXPECT_EQ(Catalogue().LevelCurrent(), level);
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::PLAY);
}

TEST_F(Screens, SkipOnTheLastLevelRecordsItAndReplaysIt) {
    ASSERT_TRUE(StartAt());
    int last = Catalogue().TotalLevel();
    ASSERT_TRUE(StartAt(last));
    GrantRewards();
    LoseNow();
    Lose()->OnSkipClick();
    // SETUP is reached again on the same level, as there is no later one to go to.
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    EXPECT_FALSE(Lose()->IsShow());
    EXPECT_EQ(Catalogue().LevelCurrent(), last);
    // The skipped level is recorded with a single star, the only one in the catalogue.
    EXPECT_EQ(Catalogue().Star(), 1);
}

// The counterpart of the skip above: without GrantRewards() the click must change neither the
// panel nor the state.
TEST_F(Screens, SkipWithoutAnAdvertisementLayerLeavesTheLosePanelOpen) {
    ASSERT_TRUE(StartAt(1));
    LoseNow();
    Lose()->OnSkipClick();
    Frames(30);
    EXPECT_TRUE(Lose()->IsShow());
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::LOSE);
}

TEST_F(Screens, EveryHandlerDoesNothingWhileItsPanelIsHidden) {
    ASSERT_TRUE(StartAt(1));
    // Rewards and developer mode are both switched on, so that a hidden panel is the only reason
    // left for a handler to do nothing.
    GrantRewards();
    SystemVariables::IsHackOwner = true;
    ASSERT_FALSE(Win()->IsShow());
    ASSERT_FALSE(Lose()->IsShow());
    Win()->OnNextClick();
    Win()->OnRetryClick();
    Lose()->OnRetryClick();
    Lose()->OnSkipClick();
    Frames(5); // the HUD's show has begun: a hide now takes effect
    Hud()->Hide();
    Frames(30);
    ASSERT_FALSE(Hud()->IsShow());
    Hud()->OnWinHackClick();
    Hud()->OnSkipClick();
    // Replay would otherwise be refused because drawing has not begun, and the hidden HUD would go
    // untested.
    Controller()->Session().DrawStarted();
    Hud()->OnReplayClick();
    EXPECT_EQ(Controller()->GameState(), GAME_STATE::SETUP);
    EXPECT_EQ(Catalogue().LevelCurrent(), 1);
    EXPECT_EQ(Catalogue().Star(), 0);
    // These lines would betray a handler that ran even if the state had come back to SETUP by now.
    EXPECT_FALSE(Logged("restart level"));
    EXPECT_FALSE(Logged("next level!"));
}

TEST_F(Screens, TheWKeyAndTheHudsWinButtonWinOnlyInDeveloperModeWhileALevelIsDrawnOrPlayed) {
    enum class Press { Key, Button };
    struct Case {
        GAME_STATE state;
        bool developer;
        bool wins;
    };
    // Developer mode is tried in all five states, of which only SETUP and PLAY may win; the last
    // two rows repeat those without it. Every row runs once for the key and once for the button.
    const Case cases[] = {{GAME_STATE::NONE, true, false}, {GAME_STATE::SETUP, true, true},
                          {GAME_STATE::PLAY, true, true},  {GAME_STATE::WIN, true, false},
                          {GAME_STATE::LOSE, true, false}, {GAME_STATE::SETUP, false, false},
                          {GAME_STATE::PLAY, false, false}};
    for (Press press : {Press::Key, Press::Button})
        for (const Case& c : cases) {
            const std::string name = std::string(press == Press::Key ? "key" : "button") + " in " +
                                     GameStateName(c.state) + (c.developer ? "" : " outside developer mode");
            ASSERT_TRUE(StartAt(1)) << name;
            // Each case starts from a level 1 never won (an earlier case may have won it).
            Catalogue().HackLevel(1);
            Catalogue().GetLevelObject(1)->SetStar(0);
            // Emptied for each case, so that the count below does not carry over earlier wins.
            records.clear();
            // The state is set on the loaded level, so the HUD stays up and the button meets the rule
            // itself rather than a hidden panel.
            if (c.state == GAME_STATE::LOSE) Controller()->Session().SetGameState(GAME_STATE::PLAY);
            Controller()->Session().SetGameState(c.state);
            Frames(2);
            ASSERT_TRUE(Hud()->IsShow()) << name;
            // Taken after the state was set, because entering WIN or LOSE may itself store stars
            // or a record; only what the press adds is to be measured.
            const int stars = Catalogue().GetLevelObject(1)->Star(), levelMax = Catalogue().LevelMax();
            const std::size_t logged = records.size();
            SystemVariables::IsHackOwner = c.developer;
            if (press == Press::Key) {
                std::string error;
                // The key is scheduled for frame 0 of the script and takes effect in the two
                // frames run below.
                input.SetScript(engine::input::ScriptPlayer::Parse(R"({"frame":0,"key":"W"})", "w", error));
            } else {
                Hud()->OnWinHackClick();
            }
            Frames(2);
            SystemVariables::IsHackOwner = false;
            // Compared by name, so a failure prints the states in words.
            EXPECT_EQ(GameStateName(Controller()->GameState()),
                      GameStateName(c.wins ? GAME_STATE::WIN : c.state))
                << name;
            // A refused press stores nothing: a lost level keeps no stars and unlocks nothing.
            EXPECT_EQ(Catalogue().GetLevelObject(1)->Star(), c.wins ? 3 : stars) << name;
            // Winning level 1 unlocks level 2; a refused press leaves the highest level as it was.
            EXPECT_EQ(Catalogue().LevelMax(), c.wins ? 2 : levelMax) << name;
            EXPECT_EQ(records.size(), logged + (c.wins ? 1 : 0)) << name;
        }
}

TEST_F(Screens, TheStaticOverlayCoversTheReplacementAndGoesWhenTheLevelIsSetUp) {
    ASSERT_TRUE(StartAt(1));
    WinNow();
    Win()->OnRetryClick();
    // The overlay is looked at early, while the level is still being replaced; two frames after
    // SETUP it must be gone.
    Frames(2);
    EXPECT_TRUE(Controller()->uiLoadingStatic->IsShow());
    ASSERT_TRUE(RunUntil(GAME_STATE::SETUP, 120));
    Frames(2);
    EXPECT_FALSE(Controller()->uiLoadingStatic->IsShow());
    EXPECT_TRUE(Hud()->IsShow());
}

TEST_F(Screens, TheStoredSettingsMuteTheirOwnChannelsAndTheBeesLoopDuringPlay) {
    // Installed before the level starts, so the sound manager has the stored settings to read from
    // the beginning.
    NTool::Sound::SoundManager::SetSettingReaders(&SystemVariables::IsSound, &SystemVariables::IsMusic);
    SystemVariables::SetIsSound(false);
    ASSERT_TRUE(StartAt(1));
    NTool::Sound::SoundManager* sound = NTool::Sound::SoundManager::Instance();
    ASSERT_TRUE(sound);
    // Only the sound setting was turned off, so the music channel must stay audible; one setting
    // muting both would fail here.
    EXPECT_TRUE(sound->SoundMute());
    EXPECT_FALSE(sound->MusicMute());
    EXPECT_TRUE(sound->IsMusicPlay());
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.5f);
    Controller()->Session().SetGameState(GAME_STATE::PLAY);
    auto* loop = sound->soundLoop->audioSource.Get();
    // Muting does not stop playback: the loop counts as playing in PLAY even with sound off, and
    // it is the end of play that stops it.
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(loop->clip->Name(), "bee_buzz");
    Controller()->Session().SetGameState(GAME_STATE::WIN);
    EXPECT_FALSE(loop->IsPlaying());
    // The readers are static and would stay in force for later tests, so they are replaced by
    // empty ones.
    NTool::Sound::SoundManager::SetSettingReaders({}, {});
    engine::DestroyImmediate(sound->GetGameObject()); // it would outlive the scene
}

} // namespace
} // namespace game_test
