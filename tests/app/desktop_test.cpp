// The game on a desktop: it says its version, refuses to run unseen without a display, and its window
// opens where the player left it.

#include "app/window_memory.h"
#include "engine/device/device_info.h"
#include "engine/render/display.h"
#include "tests/support/game_binary.h"
#include "tests/support/scoped_store.h"
#include "tests/support/silent_drivers.h"
#include "tests/support/temp_dir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

using engine::render::Display;
using engine::render::DisplayDef;
using engine::render::WindowPlacement;

namespace {

TEST(Desktop, VersionPrintsTheBuildsVersion) {
    support::GameRun run = support::LaunchGame("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "inkguard " + engine::Device::AppVersion() + "\n");
}

TEST(Desktop, WithoutADisplayTheGameExitsWithTheHeadlessHint) {
    support::TempDir dir;
    // No display and no driver asked for: SDL would fall back to drawing into memory nobody sees.
    support::GameRun run = support::LaunchGame("--frames 5 --data-dir " + dir.Path().string(),
                                               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                               "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    // A driver asked for by name is the user's choice, windowless or not. The offscreen driver goes through
    // Mesa's EGL, whose own allocations the leak checker of a sanitizer build reports at exit.
    support::GameRun asked = support::LaunchGame(
        "--frames 5 --data-dir " + dir.Path().string(),
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
        "SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(asked.exitCode, 0) << asked.output;
}

TEST(Desktop, AWindowedRunKeepsItsWindowBesideTheSettings) {
    support::TempDir dir;
    support::GameRun run = support::LaunchGame("--frames 5 --offline --data-dir " + dir.Path().string() +
                                                   " --report " + (dir / "r.json").string(),
                                               support::kSilentDriversEnv);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::Json prefs = support::ReadJsonFile((dir / "r.json"))["prefs"];
    EXPECT_EQ(prefs.value("WindowWidth", 0), 540);
    EXPECT_EQ(prefs.value("WindowHeight", 0), 960);
    EXPECT_TRUE(prefs.contains("WindowX") && prefs.contains("WindowY"));
    // Headless runs have no window to remember.
    support::TempDir headless;
    support::LaunchGame("--headless --frames 5 --offline --data-dir " + headless.Path().string() +
                            " --report " + (headless / "r.json").string(),
                        support::kSilentDriversEnv);
    EXPECT_FALSE(support::ReadJsonFile((headless / "r.json"))["prefs"].contains("WindowWidth"));
}

struct WindowMemory : ::testing::Test {
    struct Silent {
        Silent() { support::UseSilentDrivers(); }
    } silent;
    support::ScopedStore store;

    static SDL_Window* TheWindow() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
        return nullptr;
    }
    // One start of the game's window: opens where the store says, lets `player` move it, remembers it.
    std::optional<WindowPlacement> Start(void (*player)(SDL_Window*) = nullptr) {
        Display display(DisplayDef{.headless = false, .placement = app::RememberedWindow()});
        if (!display.Ok()) return std::nullopt;
        auto opened = display.Placement();
        if (player) player(TheWindow());
        app::RememberWindow(display);
        store.Restart(); // quitting flushes the store; the next start reads it again
        return opened;
    }
};

TEST_F(WindowMemory, TheWindowOpensWhereItWasLeft) {
    auto first = Start([](SDL_Window* window) {
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, 400, 700);
        SDL_SetWindowPosition(window, 60, 30);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 540);
    auto second = Start();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, (WindowPlacement{60, 30, 400, 700}));
}

TEST_F(WindowMemory, APlaceNoDisplayShowsOpensCentredAtTheRememberedSize) {
    Start([](SDL_Window* window) {
        SDL_SetWindowSize(window, 450, 800);
        SDL_SetWindowPosition(window, -40000, 25000); // a monitor that has since been unplugged
    });
    auto next = Start();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->width, 450);
    EXPECT_EQ(next->height, 800);
    // Centred on the display there is (the silent driver's is 1024×768 at the origin).
    EXPECT_NEAR(next->x, (1024 - 450) / 2, 1);
    EXPECT_NEAR(next->y, (768 - 800) / 2, 1);
}

TEST_F(WindowMemory, AHeadlessDisplayRemembersNothing) {
    Display display(DisplayDef{.headless = true});
    EXPECT_FALSE(display.Placement());
    app::RememberWindow(display);
    EXPECT_FALSE(app::RememberedWindow());
}

} // namespace
