/*
 * Tests the life of a Display: failing to open, closing and being replaced, passing on quit
 * events, and writing screenshots. The first two tests create their displays by hand because they
 * need a failed one or two in a row; the others use the headless scene, whose SetUp installs a
 * working display before each test. SDL's video driver hint is shared by the whole process, so the
 * test that breaks it also sets it back.
 */
#include "headless.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/temp_dir.h"

#include <SDL2/SDL_image.h>

#include <filesystem>

using namespace engine;
using namespace engine::render;

namespace {

TEST(Display, AWindowThatCannotOpenSaysSoAndSuggestsHeadless) {
    // Override priority beats any value set earlier or in the environment, so the window is sure
    // to find no driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    Log::SetEcho(false);
    World world;
    Display display(DisplayDef{.headless = false});
    Log::SetEcho(true);
    // Put back right after the constructor; a later Display in this process would otherwise fail
    // in the same way.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(display.Ok());
    EXPECT_NE(display.Error().find("cannot open a window"), std::string::npos) << display.Error();
    EXPECT_NE(display.Error().find("--headless"), std::string::npos) << display.Error();
    // A display that failed to open must not leave a current renderer behind.
    EXPECT_EQ(Renderer::Current(), nullptr);
    EXPECT_FALSE(display.Screenshot("/nonexistent/never.png"));
}

TEST(Display, TexturesOfAClosedDisplayAreRemadeForTheNextOne) {
    // A plain TEST has no HeadlessScene constructor to do this, and it must happen before the
    // first Display starts video.
    render_test::UseSilentDrivers();
    World world;
    // The sprite lives outside the inner block and so outlasts the first display; its cached
    // texture must not be handed out once that display is gone.
    auto sprite = Sprite::FromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>", "tiny");
    const Texture* first = nullptr;
    {
        Display display(DisplayDef{.headless = true});
        first = sprite->TextureFor(10);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first->GetNative(), nullptr);
    }
    EXPECT_EQ(sprite->TextureFor(10), nullptr); // no display: nothing to draw into
    Display again(DisplayDef{.headless = true});
    const Texture* second = sprite->TextureFor(10);
    ASSERT_NE(second, nullptr);
    // The native handle is what shows that the texture was remade; the object's address could be
    // the same as before.
    EXPECT_NE(second->GetNative(), nullptr);
}

struct Displays : render_test::HeadlessScene {
    support::TempDir dir;
};

TEST_F(Displays, QuitEventsAskTheWorldToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, and the next Frame picks it up and turns it into the
    // world's quit request.
    SDL_PushEvent(&quit);
    world.Frame();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Displays, ScreenshotWritesAPngOfTheLogicalScreen) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    world.Frame();
    std::string file = (dir / "shot.png").string();
    ASSERT_TRUE(display.Screenshot(file));
    SDL_Surface* image = IMG_Load(file.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    // A loaded PNG may have another pixel layout. RGBA32 puts the bytes in the order R, G, B, A on
    // any byte order, so p[0] is red and p[1] is green.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
}

TEST_F(Displays, ScreenshotsEveryNFramesAreNumberedByFrame) {
    display.ScreenshotEvery(dir.Path().string(), 2);
    // With an interval of 2, five frames write numbers 2 and 4. The number is the frame's, not a
    // count of files, so 3 must be absent.
    world.Frames(5);
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000004.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000003.png"));
}

} // namespace
