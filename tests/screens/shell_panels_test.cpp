// The shell's panels in process: what Home opens first, the developer panel's switches, the settings
// taking effect at once, the home screen's dog, free-skin and more-games buttons read from the skin
// catalogue and the cross-promotion service, the daily gift's badge over the days and the story list's
// last row.

#include "app/collection_setup.h"
#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/device/open_url.h"
#include "engine/device/reachability.h"
#include "engine/device/trusted_clock.h"
#include "engine/device/vibration.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/collection/data_dog.h"
#include "game/collection/ui_daily_gift.h"
#include "game/collection/ui_reward_skin.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/item_story.h"
#include "game/progression/system_variables.h"
#include "game/progression/ui_story.h"
#include "screens/button_daily_gift.h"
#include "screens/button_more_game.h"
#include "screens/dog_home.h"
#include "screens/home_controller.h"
#include "screens/log_console.h"
#include "screens/ui_hack.h"
#include "screens/ui_home.h"
#include "screens/ui_no_internet.h"
#include "screens/ui_setting.h"
#include "screens/ui_update.h"
#include "services/qn_push_more_games.h"
#include "services/remote_config_manager.h"
#include "services/services_host.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/services/services_fixture.h"
#include "tests/support/refusing_port.h"
#include "toolkit/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::collection::ItemDay;
using game::collection::UIDailyGift;
using game::progression::DataLevelController;
using game::progression::ItemStory;
using game::progression::SystemVariables;
using game::progression::UIStory;
using services::QN_PushMoreGames;
using services::RemoteConfigData;
using services::RemoteConfigManager;
using toolkit::PopupBase;

namespace screens {

namespace {

// Apart from this first test, which asks a static function for the opening screen, the tests load
// the real Home scene and compare its panels with the state behind them: catalogues, settings,
// mute flags and logs. The world moves only when a test runs frames, so a Show, Hide or click is
// followed by enough of them for the change to finish. Panels are looked up by type and name or
// tapped by path through the event system. Some tests change process-wide state, such as the clock
// or the forced offline mode, which the fixture's teardown and ClockAt put back.
TEST(HomeFirst, TheUpdateRequestComesFirstThenTheGiftThenHome) {
    struct Case {
        bool update, gift;
        HomeFirstScreen expected;
    };
    // The four combinations cover the whole table: with both due the update wins over the gift,
    // and Home is left for when neither is.
    for (Case c : {Case{true, true, HomeFirstScreen::Update}, Case{true, false, HomeFirstScreen::Update},
                   Case{false, true, HomeFirstScreen::DailyGift}, Case{false, false, HomeFirstScreen::Home}})
        EXPECT_EQ(HomeController::FirstScreen(c.update, c.gift), c.expected) << c.update << c.gift;
}

// The services' fixture gives each test a fresh store and world and puts the services' process-wide
// state back afterwards; most tests here never start the services.
struct Panels : services_test::ServicesFixture {
    // Runs before each test body, so the component types are registered by the time a test loads
    // Home.
    void SetUp() override { app::RegisterAllComponents(); }
    // These three belong to the process, not to the world: the developer panel test sets the first
    // two, the offline test the third. Teardown also runs after a failed ASSERT, so the next test
    // starts from the defaults either way.
    void TearDown() override {
        SystemVariables::IsHackOwner = false;
        LogConsole::SetFloatingButtonEnabled(false);
        engine::Device::SetForcedOffline(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Frame();
    }
    /// The catalogue's skin named `name`.
    static DataDogSkin* Skin(const std::string& name) {
        // A linear search by name. Null means that there is no catalogue or that no skin has this
        // name, so callers check the result before using it.
        DataDog* catalogue = DataDog::Instance();
        for (int i = 0; catalogue && i < catalogue->Count(); ++i)
            if (catalogue->GetSkin(i)->Name() == name) return catalogue->GetSkin(i);
        return nullptr;
    }
    /// The Home scene's panel at a path under its canvas.
    template <class T> T* Panel(const std::string& path) {
        // The text is compared with the object's own name rather than walked as a path: pass
        // "Setting", not "Body/Setting". The first match wins and null means none. The pointer
        // belongs to the loaded scene, so look the panel up again after loading Home anew.
        for (T* panel : world->FindObjectsOfType<T>(true))
            if (panel->GetGameObject()->Name() == path) return panel;
        return nullptr;
    }
};

TEST_F(Panels, TheDeveloperPanelStoresWhatItShows) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    DataLevelController* catalogue = DataLevelController::Instance();
    ASSERT_NE(catalogue, nullptr);
    // A skin a fresh player does not own tells whether Save owned every skin.
    DataDogSkin* probe = Skin("dalmatian");
    ASSERT_NE(probe, nullptr);
    struct Case {
        std::string field;
        bool fullSkin, debug, owner, mediation;
        int levelMax;
    };
    // Expected values are worked out from the catalogue's size, so the table still holds when
    // levels are added.
    const int total = catalogue->TotalLevel();
    // Numbers outside the range are pulled into it: 0 gives level 1 and 100000 gives the last
    // level. 30 stays 30, or becomes the last level of a shorter catalogue. The rows share one
    // panel and one store, so each begins with what the row before it saved: a lone sign comes
    // when the maximum is already the last level, and must leave it there.
    const Case cases[] = {{"30", true, true, true, true, std::min(30, total)},
                          {"0", false, false, false, false, 1},
                          {"100000", false, true, true, false, total},
                          {"", false, false, false, true, total},
                          {"-", false, false, false, false, total}}; // the field takes digits and a sign only
    UIHack* hack = Panel<UIHack>("Hack");
    ASSERT_NE(hack, nullptr);
    for (const Case& c : cases) {
        // Taken back before each save, because an earlier row may have given the skin; owning it
        // afterwards is then this save's doing.
        probe->SetOwn(false);
        hack->Show();
        Frames(40);
        ASSERT_TRUE(hack->IsShow());
        // The panel has to open on the stored value, not on its last look or a default: the first
        // row saves owner as true, so the second must open with the toggle on.
        EXPECT_EQ(hack->toggleIsOwner->isOn, SystemVariables::IsHackOwner);
        hack->inputFieldLevel->SetText(c.field);
        hack->toggleOpenFullSkin->SetIsOn(c.fullSkin);
        hack->toggleActiveDebug->SetIsOn(c.debug);
        hack->toggleIsOwner->SetIsOn(c.owner);
        hack->toggleOnMediation->SetIsOn(c.mediation);
        hack->btnSave->Click();
        Frames(30);
        EXPECT_FALSE(hack->IsShow()) << c.field;
        EXPECT_EQ(catalogue->LevelMax(), c.levelMax) << c.field;
        EXPECT_EQ(probe->Own(), c.fullSkin) << c.field;
        // The whole catalogue is checked only when the switch was on. With it off the other skins
        // may still be owned from an earlier row, as only the probe was reset, so the probe alone
        // decides.
        if (c.fullSkin) {
            for (int i = 0; i < DataDog::Instance()->Count(); ++i)
                EXPECT_TRUE(DataDog::Instance()->GetSkin(i)->Own())
                    << DataDog::Instance()->GetSkin(i)->Name();
        }
        EXPECT_EQ(LogConsole::FloatingButtonEnabled(), c.debug) << c.field;
        EXPECT_EQ(SystemVariables::IsHackOwner, c.owner) << c.field;
        EXPECT_EQ(SystemVariables::IsOnMediation(), c.mediation) << c.field;
    }
}

TEST_F(Panels, SettingsMuteTheirChannelsAtOnceAndSwitchingVibrationOnVibratesOnce) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    auto* sound = NTool::Sound::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    UISetting* setting = Panel<UISetting>("Setting");
    ASSERT_NE(setting, nullptr);
    setting->Show();
    Frames(40);
    // The mute flag and the stored setting are opposites, so one tap turns SoundMute to true and
    // IsSound to false. Both are read without running a frame in between, which is what makes the
    // change immediate.
    setting->itemSound->OnClick();
    EXPECT_TRUE(sound->SoundMute());
    EXPECT_FALSE(SystemVariables::IsSound());
    setting->itemMusic->OnClick();
    EXPECT_TRUE(sound->MusicMute());
    EXPECT_FALSE(SystemVariables::IsMusic());
    // The counter may already hold vibrations from before, so the checks compare with this reading
    // instead of with 0.
    int vibrations = engine::Device::VibrationCount();
    setting->itemVibrate->OnClick(); // off: no vibration
    EXPECT_EQ(engine::Device::VibrationCount(), vibrations);
    setting->itemVibrate->OnClick(); // on again: one confirming vibration
    EXPECT_EQ(engine::Device::VibrationCount(), vibrations + 1);
    setting->itemSound->OnClick();
    EXPECT_FALSE(sound->SoundMute());
    EXPECT_TRUE(SystemVariables::IsSound());
}

TEST_F(Panels, ClosedWhileOfflineTheNoticeStaysClosedUntilTheDeviceIsBackOnlineAndOfflineAgain) {
    // Set before the scene loads, so Home meets the missing connection from its first frame.
    engine::Device::SetForcedOffline(true);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    UINoInternet* notice = HomeController::Instance()->uiNoInternet.Get();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->IsShow());
    ASSERT_TRUE(notice->btnClose);
    notice->btnClose->Click();
    // Runs well past the closing while the device is still offline, so a notice that reopened by
    // itself would be caught by the next check.
    Frames(60);
    EXPECT_FALSE(notice->IsShow()) << "dismissed: Home is played offline";
    engine::Device::SetForcedOffline(false);
    Frames(5);
    // Coming back online is what clears the dismissal; if it stayed set, the notice could not
    // return for the second loss below.
    EXPECT_FALSE(notice->IsDismissed());
    engine::Device::SetForcedOffline(true);
    Frames(30);
    EXPECT_TRUE(notice->IsShow()) << "offline again: the notice is back";
    // Retrying while offline is refused and leaves it up; online, the retry closes it for good.
    notice->OnReconnectClick();
    Frames(30);
    EXPECT_TRUE(notice->IsShow());
    engine::Device::SetForcedOffline(false);
    // Called before another frame runs, so the retry is the first to meet the restored connection.
    notice->OnReconnectClick();
    Frames(60);
    EXPECT_FALSE(notice->IsShow());
    // A retry that succeeds leaves no dismissal behind, so a later loss of connection starts
    // afresh.
    EXPECT_FALSE(notice->IsDismissed());
}

TEST_F(Panels, TheFreeSkinButtonHidesOnceItsSkinIsOwned) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    HomeController* home = HomeController::Instance();
    UIHome* screen = Panel<UIHome>("Home");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(screen, nullptr);
    // Any panel stands in for the shop the button opens.
    home->uiShop = engine::Ref<PopupBase>(Panel<UISetting>("Setting"));
    // Names the skin by its catalogue name, the same text Skin() searches for.
    screen->dogFree = "dalmatian";
    struct Case {
        std::string owned;
        bool shown;
    };
    // Owning pug leaves the button up, because only the skin on offer counts; owning dalmatian
    // hides it. The last row repeats the first after the button was hidden, so hiding must not be
    // permanent.
    for (const Case& c : {Case{"", true}, Case{"pug", true}, Case{"dalmatian", false}, Case{"", true}}) {
        for (const char* name : {"dalmatian", "pug"}) {
            ASSERT_NE(Skin(name), nullptr) << name;
            // Both skins are written in each round, so nothing carries over from the row before:
            // for the pug row dalmatian becomes false and pug true.
            Skin(name)->SetOwn(name == c.owned);
        }
        // Ownership changes while the screen is up, and the button is judged at the next opening.
        // Hiding first makes the Show below a real opening, and the frames after each call let its
        // animation end.
        screen->Hide();
        Frames(40);
        screen->Show(0);
        Frames(40);
        ASSERT_TRUE(screen->IsShow());
        EXPECT_EQ(screen->btnFreeSkin->GetGameObject()->ActiveSelf(), c.shown) << "owned: " << c.owned;
    }
}

TEST_F(Panels, TheHomeDogWearsTheEquippedSkinEachTimeTheScreenShows) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    UIHome* screen = Panel<UIHome>("Home");
    DataDog* catalogue = DataDog::Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(screen->dog);
    // Going back to corgi at the end shows that the dog follows the equipped skin on each opening
    // and does not stop at the first change.
    for (const char* name : {"corgi", "husky", "corgi"}) {
        DataDogSkin* skin = Skin(name);
        ASSERT_NE(skin, nullptr) << name;
        // A fresh player may not own the skin yet, so ownership is given before the skin is
        // equipped.
        skin->SetOwn(true);
        catalogue->ChangeSkin(skin);
        screen->Hide();
        Frames(40);
        screen->Show(0);
        Frames(40);
        // Compares the skin's Skin() text, which is what the dog wears, not the catalogue name
        // used for the lookup.
        EXPECT_EQ(screen->dog->Skin(), skin->Skin()) << name;
    }
}

TEST_F(Panels, HomeOpensOnTheUpdateRequestWhenTheRemoteConfigurationNamesANewerVersion) {
    engine::testing::LogCapture log;
    struct Case {
        float version;
        bool update;
    };
    // Version 0 is newer than no build and 9999 is taken as newer than this one. The updating case
    // comes last on purpose: the steps after the loop click the button of the request it leaves
    // open.
    for (Case c : {Case{0, false}, Case{9999, true}}) {
        RemoteConfigData config;
        config.data.ANDROID_Version = c.version;
        // Has to come before the scene loads, since Home picks its first screen while it starts.
        RemoteConfigManager::SetConfig(config);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
        Frames(40);
        // Looked up in each round, because loading Home again replaces the scene and a pointer
        // from the round before would belong to the old one.
        UIUpdate* update = Panel<UIUpdate>("Update");
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->IsShow(), c.update) << c.version;
    }
    // Without the services there is no store page to open: the request says so and closes.
    Panel<UIUpdate>("Update")->btnUpdate->Click();
    // Gives the request time to close; the log line and the closed panel are then checked
    // together.
    Frames(40);
    EXPECT_TRUE(log.Contains("Open update: no store page is configured"));
    EXPECT_FALSE(Panel<UIUpdate>("Update")->IsShow());
}

} // namespace

namespace {

TEST_F(Panels, TheMoreGamesButtonHidesWithoutThePromotionServiceAndOtherwiseShowsItsIconAndOpensItsGame) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    ASSERT_NE(Panel<UIHome>("Home"), nullptr);
    Panel<UIHome>("Home")->Show(0); // a fresh player's Home may open on the daily gift
    Frames(40);
    // Without the services there is no promotion to show, so the button itself is inactive, not
    // just its icon.
    EXPECT_FALSE(Panel<UIHome>("Home")->btnMoreGame->GetGameObject()->ActiveSelf());

    engine::testing::LoopbackServer server;
    std::optional<std::string> png =
        engine::Resources::ReadFile(std::string(INK_SOURCE_DIR) + "/assets/MoreGames/icons/lantern-run.png");
    ASSERT_TRUE(png);
    server.Routes().Get("/lantern.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(*png, "image/png");
    });
    server.Start();
    // Has to be in place before the button is clicked, or the click would hand the link to the
    // desktop's opener. The setting is process-wide, hence the reset at the end of the test.
    engine::Device::SetUrlOpener(""); // addresses are only logged
    services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = false});
    QN_PushMoreGames* promo = QN_PushMoreGames::Current();
    ASSERT_NE(promo, nullptr);
    const std::string link = "https://store.inkguard.invalid/details?id=com.inkguard.lanternrun";
    // The list is handed to the service directly, as the services address refuses connections.
    // Only the icon is really downloaded, from the loopback server.
    promo->OnListLoaded({{link, server.Url("/lantern.png"), "Lantern Run"}});
    // Home is loaded a second time so that its button starts with the promotion service present.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    // A single frame is enough to start the scene, and more could let the picture arrive before
    // the label-only state is checked below.
    Frames(1);
    UIHome* screen = Panel<UIHome>("Home");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->btnMoreGame->GetGameObject()->ActiveSelf());
    ButtonMoreGame* holder = screen->btnMoreGame->GetGameObject()->GetComponent<ButtonMoreGame>();
    ASSERT_NE(holder, nullptr);
    engine::Ref<engine::ui::Image> icon = holder->Icon();
    ASSERT_TRUE(icon);
    // The icon has to sit directly under the button, so it moves and hides along with it.
    EXPECT_EQ(icon->GetTransform().Parent(), &screen->btnMoreGame->GetTransform());
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf()) << "no picture yet: the button shows its label";
    screen->Show(0);
    // The download ends at no fixed frame, so the test waits for the sprite; the frames after it
    // let the icon object be switched on.
    ASSERT_TRUE(RunUntil([&] { return icon->sprite != nullptr; }))
        << "the home screen starts the icon's cycle";
    Frames(2);
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());

    engine::testing::LogCapture log;
    ASSERT_TRUE(screen->btnMoreGame->Click());
    EXPECT_TRUE(log.Contains("OpenURL " + link));
    engine::Device::SetUrlOpener("xdg-open");
}

} // namespace

namespace {

// A set date for one test; the real clocks come back after.
struct ClockAt {
    ClockAt() = default;
    // Two clocks are overridden, the calendar one and the trusted one, and both have to be
    // released or later tests would run on the set date. As a destructor this also happens when an
    // ASSERT leaves the test early.
    ~ClockAt() {
        RW::Utilities::DateTime::SetClockOverride({});
        engine::Device::SetTrustedClockOverride({});
    }
    // The destructor of a copy would release the clocks while the original was still in use.
    ClockAt(const ClockAt&) = delete;
    ClockAt& operator=(const ClockAt&) = delete;
    // The parsed result is dereferenced without a check, so the text must be a time ParseClock
    // accepts, such as 2027-01-05T10:00:00.
    void Set(const char* iso) { app::InstallClock(*app::ParseClock(iso)); }
};

TEST_F(Panels, TheDailyGiftBadgeShowsWhileAGiftIsDueHidesOnceClaimedAndReturnsTheNextDay) {
    ClockAt clock;
    struct Step {
        const char* now;
        std::vector<std::string> clicks; // under Home/Canvas, in order, a second apart
        bool badge;
    };
    const std::string closeGift = "DailyGift/Body/Close";
    // The steps share one store, so the claim made at 10:05 holds for those after it. The last
    // step comes 21 hours and 55 minutes after that one and still shows the badge: a gift falls
    // due with the new date, not after 24 hours.
    const Step steps[] = {
        {"2027-01-05T10:00:00", {closeGift}, true}, // Home opens on the gift; closed unclaimed
        // Still due, so Home opens on the gift again; day 1 is then claimed through the home screen's button.
        {"2027-01-05T10:05:00",
         {closeGift, "Home/Body/DailyGift", "DailyGift/Body/Board/Day1", "RewardSkin/Body/Bottom/Close",
          closeGift},
         false},
        {"2027-01-05T22:00:00", {}, false}, // later that day Home opens on the home screen
        {"2027-01-06T08:00:00", {closeGift}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        clock.Set(step.now);
        // Home is loaded anew at each step, as if the player came back at that hour, so the
        // opening screen and the badge are worked out from the new time.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
        Frames(60);
        for (const std::string& click : step.clicks) {
            // The prefix is the scene and its canvas, so "Home/Body/DailyGift" becomes
            // "Home/Canvas/Home/Body/DailyGift", where the second Home is the panel. A tap that
            // hits nothing ends the test, since later taps depend on it.
            ASSERT_TRUE(engine::ui::EventSystem::Current()->ClickPath("Home/Canvas/" + click)) << click;
            Frames(60);
        }
        UIHome* home = Panel<UIHome>("Home");
        ASSERT_NE(home, nullptr);
        // The clicks of a step have to end on the home screen, because that is where the badge is
        // read.
        ASSERT_TRUE(home->IsShow());
        std::vector<ButtonDailyGift*> buttons = world->FindObjectsOfType<ButtonDailyGift>();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->objNotify->ActiveSelf(), step.badge);
    }
}

/// Sets the clock, loads Home and lets it settle on the gift popup; Home's event system (null on failure).
engine::ui::EventSystem* HomeAt(ClockAt& clock, const char* iso) {
    // The clock goes first, because the date decides whether Home opens on the gift.
    clock.Set(iso);
    if (!engine::SceneManager::LoadSceneNow("Home")) return nullptr;
    for (int i = 0; i < 60; ++i)
        engine::World::Current().Frame();
    return engine::ui::EventSystem::Current();
}

TEST_F(Panels, AClaimedGiftSlotStaysWithItsTickAndTheLineCountsDownToTomorrow) {
    ClockAt clock;
    engine::ui::EventSystem* events = HomeAt(clock, "2027-01-05T10:00:00");
    ASSERT_NE(events, nullptr);
    UIDailyGift* gift = Panel<UIDailyGift>("DailyGift");
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->txtStatus.Get(), nullptr);
    EXPECT_EQ(gift->txtStatus->text, "TAP TODAY'S GIFT!");
    // Claiming opens the reward popup over the board; it is closed next, so that the board is in
    // front again for the checks.
    ASSERT_TRUE(events->ClickPath("Home/Canvas/DailyGift/Body/Board/Day1"));
    Frames(60);
    ASSERT_TRUE(events->ClickPath("Home/Canvas/RewardSkin/Body/Bottom/Close"));
    Frames(60);
    // The slots count from 0, so the object named Day1 is itemDays[0].
    ItemDay* day1 = gift->itemDays[0].Get();
    ASSERT_NE(day1, nullptr);
    EXPECT_TRUE(day1->GetGameObject()->ActiveInHierarchy()) << "the claimed slot vanished";
    EXPECT_TRUE(day1->objClaimed->ActiveInHierarchy());
    EXPECT_FALSE(day1->btnClick->interactable);
    // At 10:00 midnight is 14 hours away. Comparing only as far as the first digit accepts 14 as
    // well as 13, which the frames already run may have brought about.
    EXPECT_TRUE(gift->txtStatus->text.starts_with("NEXT GIFT IN 1")) << gift->txtStatus->text;
    // A tap on the claimed slot gives nothing more.
    events->ClickPath("Home/Canvas/DailyGift/Body/Board/Day1");
    // Whether the tap was taken does not matter and is not checked; what counts is that no second
    // reward popup opens.
    Frames(60);
    EXPECT_FALSE(Panel<game::collection::UIRewardSkin>("RewardSkin")->IsShow());
}

TEST_F(Panels, TheGiftsPageScrollsToItsLastDogAndNoButtonCoversADogsName) {
    ClockAt clock;
    engine::ui::EventSystem* events = HomeAt(clock, "2027-01-05T10:00:00");
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(events->ClickPath("Home/Canvas/DailyGift/Body/Close"));
    Frames(60);
    ASSERT_TRUE(events->ClickPath("Home/Canvas/Home/Body/Shop"));
    Frames(60);
    ASSERT_TRUE(events->ClickPath("Home/Canvas/Shop/Body/Board/TabEvent"));
    Frames(30);
    engine::ui::ScrollRect* page = nullptr;
    for (auto* scroll : world->FindObjectsOfType<engine::ui::ScrollRect>())
        if (scroll->GetGameObject()->Name() == "EventPage") page = scroll;
    ASSERT_NE(page, nullptr);
    auto* view = page->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    // Only active children count as cards, so a hidden one neither adds to the seven nor passes
    // for the last card.
    std::vector<engine::Transform*> cards;
    for (engine::Transform* child : page->content->GetTransform().Children())
        if (child->GetGameObject()->ActiveSelf()) cards.push_back(child);
    ASSERT_EQ(cards.size(), 7u);
    // Corners 0 and 2 lie opposite each other, the lower left and the upper right: (10, 20) and
    // (110, 70) give a rectangle at (10, 20), 100 wide and 50 high.
    auto bounds = [](const engine::GameObject& o) {
        std::array<engine::Vec2, 4> c = o.GetComponent<engine::ui::RectTransform>()->WorldCorners();
        return engine::ui::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    // The comparisons are strict, so rectangles that merely touch do not overlap: heights 0 to 20
    // and 20 to 40 fail at 20 < 20.
    auto overlaps = [](engine::ui::Rect a, engine::ui::Rect b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    EXPECT_GT(page->MaxOffset().y, 0) << "seven cards are taller than the board";
    // The largest offset is the very end of the page; the frame after it lets the cards move
    // before their corners are read.
    page->SetOffset({0, page->MaxOffset().y});
    Frames(1);
    engine::ui::Rect viewport = bounds(*view->GetGameObject());
    engine::ui::Rect last = bounds(*cards.back()->GetGameObject());
    // Heights grow upwards, so the last card is fully in view once its lower edge is not below the
    // viewport's. The half unit absorbs rounding.
    EXPECT_GE(last.y, viewport.y - 0.5f) << "the last card stays below the board's edge";
    // The name and the strips are children of the card centred on its middle (shown or not).
    auto local = [](engine::Transform* child) {
        // The position is the rectangle's centre, so half the size is taken off: centre 0 and
        // width 200 give -100 to 100. Such rectangles are measured from the card's middle and can
        // be compared only within one card.
        auto* r = child->GetGameObject()->GetComponent<engine::ui::RectTransform>();
        return engine::ui::Rect{r->anchoredPosition.x - r->sizeDelta.x / 2,
                                r->anchoredPosition.y - r->sizeDelta.y / 2, r->sizeDelta.x, r->sizeDelta.y};
    };
    for (engine::Transform* card : cards) {
        // Each card needs a Name child and the four strips, as the results of Find are used
        // unchecked. The strips are tested one by one, whichever of them the card shows now.
        engine::ui::Rect name = local(card->Find("Name"));
        for (const char* strip : {"Claim", "Use", "Unlock", "Using"})
            EXPECT_FALSE(overlaps(name, local(card->Find(strip))))
                << card->GetGameObject()->Name() << " " << strip;
    }
}

TEST_F(Panels, TheStoryListEndsWithAComingSoonRowAfterTheMapsThatOpensNothing) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    UIStory* story = Panel<UIStory>("Story");
    DataLevelController* catalogue = DataLevelController::Instance();
    ASSERT_NE(story, nullptr);
    ASSERT_NE(catalogue, nullptr);
    story->Show();
    Frames(40);
    engine::ui::RecyclingList* view = story->storyList->mLoopListView.Get();
    const int maps = catalogue->Count();
    // Row 1 is tapped below as a locked map, so the catalogue needs a second map for it.
    ASSERT_GE(maps, 2);
    // One row more than there are maps: with 5 maps the list has 6 rows, 0 to 4 for the maps and 5
    // for the placeholder.
    ASSERT_EQ(view->ItemCount(), maps + 1);
    // A recycling list keeps objects just for the rows in view, so the end has to be scrolled to
    // before its row can be read.
    view->ScrollToIndex(maps);
    Frames(2);
    // Row objects are reused as the list scrolls, so both directions are checked: a map row has
    // data and no placeholder look, and the last row has the look and no data.
    for (int row : view->ShownIndices()) {
        const ItemStory* item = view->ShownRow(row)->GetComponent<ItemStory>();
        EXPECT_EQ(item->Data().has_value(), row < maps) << row;
        EXPECT_EQ(item->objComingSoon->ActiveSelf(), row == maps) << row;
    }
    engine::GameObject* last = view->ShownRow(maps);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name(), "ComingSoon");
    // The placeholder is not a locked map: it must not show the lock, although it ignores taps
    // just the same.
    EXPECT_FALSE(last->GetComponent<ItemStory>()->objLock->ActiveSelf());
    // A fresh player has only the first map: the placeholder and a locked map ignore the tap, the first
    // map opens its levels.
    PopupBase* level = Panel<PopupBase>("Level");
    ASSERT_NE(level, nullptr);
    struct Tap {
        int row;
        bool opensLevels;
    };
    // The first map comes last because its tap closes the story list; the two rows before it must
    // leave the list open for the next tap.
    for (Tap tap : {Tap{maps, false}, Tap{1, false}, Tap{0, true}}) {
        // The rows lie at opposite ends of the list, so each is brought into view first; a row out
        // of view has no object to click.
        view->ScrollToIndex(tap.row);
        Frames(2);
        ASSERT_NE(view->ShownRow(tap.row), nullptr) << tap.row;
        ASSERT_TRUE(engine::ui::EventSystem::Current()->ClickObject(*view->ShownRow(tap.row)));
        Frames(40);
        EXPECT_EQ(level->IsShow(), tap.opensLevels) << tap.row;
        // Exactly one of the two popups may be up: either the tap was ignored and the story list
        // stays, or the levels have taken its place.
        EXPECT_EQ(story->IsShow(), !tap.opensLevels) << tap.row;
    }
}

} // namespace

} // namespace screens
