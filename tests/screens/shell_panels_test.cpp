// The shell's panels in process: what Home opens first, the developer panel's switches, the settings
// taking effect at once, the daily gift's badge over the days and the story list's last row.

#include "app/collection_setup.h"
#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/device/trusted_clock.h"
#include "engine/device/vibration.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/item_story.h"
#include "game/progression/system_variables.h"
#include "game/progression/ui_story.h"
#include "screens/button_daily_gift.h"
#include "screens/dog_home.h"
#include "screens/home_controller.h"
#include "screens/log_console.h"
#include "screens/ui_hack.h"
#include "screens/ui_home.h"
#include "screens/ui_setting.h"
#include "tests/support/scoped_store.h"
#include "toolkit/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens {

namespace {

TEST(HomeFirst, TheUpdateRequestComesFirstThenTheGiftThenHome) {
    struct Case {
        bool update, gift;
        HomeFirstScreen expected;
    };
    for (Case c : {Case{true, true, HomeFirstScreen::Update}, Case{true, false, HomeFirstScreen::Update},
                   Case{false, true, HomeFirstScreen::DailyGift}, Case{false, false, HomeFirstScreen::Home}})
        EXPECT_EQ(HomeController::FirstScreen(c.update, c.gift), c.expected) << c.update << c.gift;
}

struct Panels : ::testing::Test {
    support::ScopedStore store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        world = std::make_unique<engine::World>();
        app::RegisterAllComponents();
    }
    void TearDown() override {
        world.reset();
        SystemVariables::IsHackOwner = false;
        LogConsole::SetFloatingButtonEnabled(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Frame();
    }
    /// The Home scene's panel at a path under its canvas.
    template <class T> T* Panel(const std::string& path) {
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
    int openAll = 0;
    UIHack::SetOpenFullSkin([&] { ++openAll; });
    struct Case {
        std::string field;
        bool fullSkin, debug, owner, mediation;
        int levelMax;
    };
    const int total = catalogue->TotalLevel();
    const Case cases[] = {{"30", true, true, true, true, std::min(30, total)},
                          {"0", false, false, false, false, 1},
                          {"100000", false, true, true, false, total},
                          {"", false, false, false, true, total},
                          {"-", false, false, false, false, total}}; // the field takes digits and a sign only
    UIHack* hack = Panel<UIHack>("Hack");
    ASSERT_NE(hack, nullptr);
    int expectedOpenAll = 0;
    for (const Case& c : cases) {
        hack->Show();
        Frames(40);
        ASSERT_TRUE(hack->IsShow());
        EXPECT_EQ(hack->toggleIsOwner->isOn, SystemVariables::IsHackOwner);
        hack->inputFieldLevel->SetText(c.field);
        hack->toggleOpenFullSkin->SetIsOn(c.fullSkin);
        hack->toggleActiveDebug->SetIsOn(c.debug);
        hack->toggleIsOwner->SetIsOn(c.owner);
        hack->toggleOnMediation->SetIsOn(c.mediation);
        hack->btnSave->Click();
        Frames(30);
        expectedOpenAll += c.fullSkin ? 1 : 0;
        EXPECT_FALSE(hack->IsShow()) << c.field;
        EXPECT_EQ(catalogue->LevelMax(), c.levelMax) << c.field;
        EXPECT_EQ(openAll, expectedOpenAll) << c.field;
        EXPECT_EQ(LogConsole::FloatingButtonEnabled(), c.debug) << c.field;
        EXPECT_EQ(SystemVariables::IsHackOwner, c.owner) << c.field;
        EXPECT_EQ(SystemVariables::IsOnMediation(), c.mediation) << c.field;
    }
    UIHack::SetOpenFullSkin({});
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
    setting->itemSound->OnClick();
    EXPECT_TRUE(sound->SoundMute());
    EXPECT_FALSE(SystemVariables::IsSound());
    setting->itemMusic->OnClick();
    EXPECT_TRUE(sound->MusicMute());
    EXPECT_FALSE(SystemVariables::IsMusic());
    int vibrations = engine::Device::VibrationCount();
    setting->itemVibrate->OnClick(); // off: no vibration
    EXPECT_EQ(engine::Device::VibrationCount(), vibrations);
    setting->itemVibrate->OnClick(); // on again: one confirming vibration
    EXPECT_EQ(engine::Device::VibrationCount(), vibrations + 1);
    setting->itemSound->OnClick();
    EXPECT_FALSE(sound->SoundMute());
    EXPECT_TRUE(SystemVariables::IsSound());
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
    screen->dogFree = "dalmatian";
    std::string owned;
    UIHome::SetSkinOwnedCheck([&](const std::string& skin) { return skin == owned; });
    struct Case {
        std::string owned;
        bool shown;
    };
    for (const Case& c : {Case{"", true}, Case{"pug", true}, Case{"dalmatian", false}, Case{"", true}}) {
        owned = c.owned;
        screen->Hide();
        Frames(40);
        screen->Show(0);
        Frames(40);
        ASSERT_TRUE(screen->IsShow());
        EXPECT_EQ(screen->btnFreeSkin->GetGameObject()->ActiveSelf(), c.shown) << "owned: " << c.owned;
    }
    UIHome::SetSkinOwnedCheck({});
}

} // namespace

namespace {

TEST_F(Panels, TheMoreGamesButtonHandsItsIconToTheCyclerAndShowsItOnceAPictureArrives) {
    engine::Ref<engine::ui::Image> given;
    int cycles = 0;
    UIHome::SetMoreGameHandler([] {});
    UIHome::SetMoreGameIconCycler([&](engine::Ref<engine::ui::Image> icon) {
        given = icon;
        ++cycles;
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    UIHome* screen = Panel<UIHome>("Home");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(given) << "the home screen's first frame starts the icon's cycle";
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(given->GetTransform().Parent(), &screen->btnMoreGame->GetTransform());
    EXPECT_FALSE(given->GetGameObject()->ActiveSelf()) << "no picture yet: the button shows its label";
    given->sprite =
        engine::render::Sprite::FromPixels(std::vector<std::uint8_t>(4 * 8 * 8, 255), 8, 8, "icon");
    Frames(2);
    EXPECT_TRUE(given->GetGameObject()->ActiveSelf());
    UIHome::SetMoreGameIconCycler({});
    UIHome::SetMoreGameHandler({});
}

} // namespace

namespace {

// The collection's wiring and a set date for one test; the hooks and the real clocks come back after.
struct CollectionAt {
    CollectionAt() { app::InstallCollection(); }
    ~CollectionAt() {
        HomeController::SetDailyGiftCheck({});
        DogHome::SetEquippedSkinReader({});
        UIHome::SetSkinOwnedCheck({});
        UIHack::SetOpenFullSkin({});
        engine::Report::RemoveProvider("dogSkin");
        RW::Utilities::DateTime::SetClockOverride({});
        engine::Device::SetTrustedClockOverride({});
    }
    CollectionAt(const CollectionAt&) = delete;
    CollectionAt& operator=(const CollectionAt&) = delete;
    void Set(const char* iso) { app::InstallClock(*app::ParseClock(iso)); }
};

TEST_F(Panels, TheDailyGiftBadgeShowsWhileAGiftIsDueHidesOnceClaimedAndReturnsTheNextDay) {
    CollectionAt clock;
    struct Step {
        const char* now;
        std::vector<std::string> clicks; // under Home/Canvas, in order, a second apart
        bool badge;
    };
    const std::string closeGift = "DailyGift/Body/Close";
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
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
        Frames(60);
        for (const std::string& click : step.clicks) {
            ASSERT_TRUE(engine::ui::EventSystem::Current()->ClickPath("Home/Canvas/" + click)) << click;
            Frames(60);
        }
        UIHome* home = Panel<UIHome>("Home");
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(home->IsShow());
        std::vector<ButtonDailyGift*> buttons = world->FindObjectsOfType<ButtonDailyGift>();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0]->objNotify->ActiveSelf(), step.badge);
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
    ASSERT_GE(maps, 2);
    ASSERT_EQ(view->ItemCount(), maps + 1);
    view->ScrollToIndex(maps);
    Frames(2);
    for (int row : view->ShownIndices()) {
        const ItemStory* item = view->ShownRow(row)->GetComponent<ItemStory>();
        EXPECT_EQ(item->Data().has_value(), row < maps) << row;
        EXPECT_EQ(item->objComingSoon->ActiveSelf(), row == maps) << row;
    }
    engine::GameObject* last = view->ShownRow(maps);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name(), "ComingSoon");
    EXPECT_FALSE(last->GetComponent<ItemStory>()->objLock->ActiveSelf());
    // A fresh player has only the first map: the placeholder and a locked map ignore the tap, the first
    // map opens its levels.
    PopupBase* level = Panel<PopupBase>("Level");
    ASSERT_NE(level, nullptr);
    struct Tap {
        int row;
        bool opensLevels;
    };
    for (Tap tap : {Tap{maps, false}, Tap{1, false}, Tap{0, true}}) {
        view->ScrollToIndex(tap.row);
        Frames(2);
        ASSERT_NE(view->ShownRow(tap.row), nullptr) << tap.row;
        ASSERT_TRUE(engine::ui::EventSystem::Current()->ClickObject(*view->ShownRow(tap.row)));
        Frames(40);
        EXPECT_EQ(level->IsShow(), tap.opensLevels) << tap.row;
        EXPECT_EQ(story->IsShow(), !tap.opensLevels) << tap.row;
    }
}

} // namespace

} // namespace screens
