// The desktop window's own events, posted to the event queue the way the window system posts them:
// losing and regaining focus is going to the background and back, and the close button quits and saves.

#include "app/platform.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "app/services_setup.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/display.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/store.h"
#include "screens/ui_setting.h"
#include "tests/support/refusing_port.h"
#include "tests/support/scoped_store.h"
#include "tests/support/silent_drivers.h"
#include "toolkit/rw_player_prefs.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Hears what the game's components hear when the app goes to the background and back.
struct PauseEar : engine::Component {
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

struct Window : ::testing::Test {
    ~Window() override { engine::sdk::AdNetwork::Instance().Reset(); }

    // Before the display: it must open nothing on this machine.
    struct Silent {
        Silent() { support::UseSilentDrivers(); }
    } silent;
    support::ScopedStore data;
    engine::World world;
    app::Platform platform{world, {.dataDir = data.Path().string(), .headless = true}};
    engine::render::Display display{engine::render::DisplayDef{.headless = true}};
    engine::input::InputSystem input;

    void SetUp() override {
        app::RegisterAllComponents();
        display.Install();
        input.Install();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
    static void Post(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }
    /// What the store file holds under `key` now, read as the next run would read it.
    int Stored(const char* key, int fallback) const {
        return engine::Store::Open(data / std::string(engine::Store::kFileName)).GetInt(key, fallback);
    }
};

TEST_F(Window, LosingFocusPausesTheAppAndRegainingItReachesTheAppOpenGate) {
    app::RunOptions options;
    options.headless = true;
    options.ads = "ready";
    options.services = support::RefusingServicesUrl();
    app::InstallServices(options);
    RW::Tools::RWPlayerPrefs::SetInt("FirstPlay", 1); // a later start: the gate lets an advertisement by
    auto* ear = engine::GameObject::Create("Ear")->AddComponent<PauseEar>();
    Frames(120); // the app-open advertisement loads
    ASSERT_FALSE(engine::sdk::AdNetwork::Instance().IsShowing());

    Post(SDL_WINDOWEVENT_FOCUS_GAINED); // the window opening takes focus: no return from anywhere
    Frames(90);
    EXPECT_TRUE(ear->heard.empty());
    EXPECT_FALSE(engine::sdk::AdNetwork::Instance().IsShowing()) << "no advertisement at launch";

    Post(SDL_WINDOWEVENT_FOCUS_LOST);
    Post(SDL_WINDOWEVENT_FOCUS_LOST); // said twice, heard once
    Frames(90);
    EXPECT_EQ(ear->heard, std::vector<bool>{true});
    EXPECT_FALSE(engine::sdk::AdNetwork::Instance().IsShowing()) << "going away shows nothing";

    Post(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(90); // the gate shows its advertisement a second after the return
    EXPECT_EQ(ear->heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine::sdk::AdNetwork::Instance().IsShowing());
}

TEST_F(Window, TheCloseButtonQuitsAndWhatWasSetBeforeIsThereAtTheNextStart) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Home"));
    Frames(30);
    screens::UISetting* setting = nullptr;
    for (screens::UISetting* panel : world.FindObjectsOfType<screens::UISetting>(true))
        setting = panel;
    ASSERT_NE(setting, nullptr);
    setting->Show();
    Frames(40);
    setting->itemSound->OnClick(); // stored without a flush, as every setting is
    ASSERT_EQ(RW::Tools::RWPlayerPrefs::GetInt("Sound", -1), 0);
    ASSERT_NE(Stored("Sound", -1), 0) << "nothing is on disk before the quit";

    Post(SDL_WINDOWEVENT_CLOSE);
    world.Frame();
    ASSERT_TRUE(world.QuitRequested());
    world.NotifyQuit(); // what the runner does once its loop sees the quit
    EXPECT_EQ(Stored("Sound", -1), 0);
}

} // namespace
