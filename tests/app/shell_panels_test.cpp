// The shell's panels in process: what Home opens first, the developer panel's switches and the
// settings taking effect at once.

#include "app/home_controller.h"
#include "app/log_console.h"
#include "app/register_all.h"
#include "app/ui_hack.h"
#include "app/ui_home.h"
#include "app/ui_setting.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/device/vibration.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "tests/support/scoped_store.h"
#include "toolkit/sound_manager.h"

#include <gtest/gtest.h>

namespace {

// Checks the home screen's panels inside the test process. The first test just calls a static
// function with the four combinations of its two inputs. The others load the Home scene into a
// World, look up panels by name, change them through their public members and read the effect,
// stepping frames where it needs time. The callbacks and flags they set are static and outlive the
// World, so they are put back for the next test.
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
    // The World goes first, then the two static flags that saving the developer panel can switch
    // on, which would otherwise carry over into the next test.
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
        // Matches the type and the object's whole Name(), and has to find panels that are not
        // shown yet, as tests fetch them before calling Show. Null when nothing matches.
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
    // The level is held between 1 and `total`: 0 gives 1 and 100000 gives `total`. The order
    // matters: the third case leaves the maximum at `total`, and the last two, whose text holds no
    // number, expect to find it unchanged.
    const Case cases[] = {{"30", true, true, true, true, std::min(30, total)},
                          {"0", false, false, false, false, 1},
                          {"100000", false, true, true, false, total},
                          {"", false, false, false, true, total},
                          {"-", false, false, false, false, total}}; // the field takes digits and a sign only
    UIHack* hack = Panel<UIHack>("Hack");
    ASSERT_NE(hack, nullptr);
    // A running count, because opening the skins is an action and not a stored switch: the first
    // case alone asks for it, so the count must stay at 1 through the other four.
    int expectedOpenAll = 0;
    for (const Case& c : cases) {
        hack->Show();
        Frames(40);
        ASSERT_TRUE(hack->IsShow());
        // The panel must open showing what the last save stored: in the second case the owner
        // toggle comes up on, from the first, before it is switched off.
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
    // The callback refers to the local `openAll`, so it must not outlive this test.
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
    // No frames are stepped between the clicks and the checks, so a change that waited for the
    // next frame would fail. OnClick flips a switch, so the test relies on all three starting on.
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
    // Captures `owned` by reference, so assigning it in the loop changes the answer without
    // setting the callback again.
    UIHome::SetSkinOwnedCheck([&](const std::string& skin) { return skin == owned; });
    struct Case {
        std::string owned;
        bool shown;
    };
    // The last case gives the skin back and the button must return, so ownership has to be asked
    // again on showing, not remembered.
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
    // Both callbacks go in before the scene loads, since the home screen starts the icon's cycle
    // on its first frame. An empty handler will do, as the button is not clicked here.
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
    // 8 by 8 pixels of 4 bytes make 256 bytes. Assigning the sprite is the whole signal: the icon
    // must show within the next two frames with no further call.
    given->sprite =
        engine::render::Sprite::FromPixels(std::vector<std::uint8_t>(4 * 8 * 8, 255), 8, 8, "icon");
    Frames(2);
    EXPECT_TRUE(given->GetGameObject()->ActiveSelf());
    UIHome::SetMoreGameIconCycler({});
    UIHome::SetMoreGameHandler({});
}

} // namespace
