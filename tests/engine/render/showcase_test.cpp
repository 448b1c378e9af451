// The showcase scene, rendered headless and compared with a small expected image. The comparison is on a
// 20× downscale (27×48), so single-pixel differences in anti-aliasing do not matter but a missing, moved
// or recoloured object does. A mismatch keeps the full-size frame in a temp dir and names it. To refresh the
// expected image after a deliberate change, run the test with INK_UPDATE_EXPECTED=1 and look at the
// written file and at the full-size frame it names.

#include "headless.h"

#include "engine/audio/register.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/temp_dir.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace engine;
using namespace engine::render;

namespace {

// Both sides of the 540×960 frame divide evenly by this. Downscale rounds the block count down, so
// with a size that did not divide evenly the last columns or rows would go uncompared.
constexpr int kBlock = 20;
const std::string kExpected = std::string(INK_SOURCE_DIR) + "/tests/engine/render/showcase_expected.png";

// Averages each block into one RGB triple and drops alpha. The result is tightly packed, rows in
// the order of the input, which is the layout SaveRgb takes and LoadRgb returns.
std::vector<std::uint8_t> Downscale(const std::vector<std::uint32_t>& pixels, int w, int h) {
    int bw = w / kBlock, bh = h / kBlock;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(bw) * bh * 3);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx)
            for (int c = 0; c < 3; ++c) {
                // The largest sum is 400 × 255 = 102000, well within an int.
                int sum = 0;
                for (int y = 0; y < kBlock; ++y)
                    for (int x = 0; x < kBlock; ++x)
                        sum += render_test::PixelAt(pixels, w, bx * kBlock + x, by * kBlock + y).*
                               (c == 0   ? &render_test::Rgba::r
                                : c == 1 ? &render_test::Rgba::g
                                         : &render_test::Rgba::b);
                // The division rounds down: a block half 255 and half 0 sums to 51000 and gives
                // 127.
                out[(static_cast<std::size_t>(by) * bw + bx) * 3 + c] =
                    static_cast<std::uint8_t>(sum / (kBlock * kBlock));
            }
    return out;
}

// Returns false when the surface cannot be made or the file cannot be written. SDL_FreeSurface
// accepts null, so both cases share one way out.
bool SaveRgb(const std::vector<std::uint8_t>& rgb, int w, int h, const std::string& file) {
    // The surface borrows the vector's memory instead of copying it, so it must be freed while rgb
    // is still alive. Saving only reads the pixels, hence the const_cast.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), w, h, 24,
                                                        w * 3, SDL_PIXELFORMAT_RGB24);
    bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// An unreadable file gives an empty vector and leaves w and h untouched, so callers check for
// empty before they use the size.
std::vector<std::uint8_t> LoadRgb(const std::string& file, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    // A PNG may load as palette or RGBA; converting gives the three bytes per pixel that the copy
    // below counts on.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    w = rgb->w;
    h = rgb->h;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3);
    // Rows are copied one at a time because SDL may pad them: 27 pixels take 81 bytes, but the
    // pitch can be 84.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * w * 3],
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch,
                    static_cast<std::size_t>(w) * 3);
    SDL_FreeSurface(rgb);
    return out;
}

struct ShowcaseScene : render_test::HeadlessScene {
    void SetUp() override {
        HeadlessScene::SetUp();
        audio::RegisterComponents();
        // A fixed seed, set before any scene loads, makes whatever draws from Random repeat from
        // run to run.
        Random::InitState(7);
    }
};

TEST_F(ShowcaseScene, LoadsWithEveryKindOfRenderer) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Showcase"));
    EXPECT_GE(world.FindObjectsOfType<SpriteRenderer>().size(), 9u);
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
        // This has to be an ASSERT, since the next line calls through the sprite.
        ASSERT_TRUE(r->sprite) << r->GetGameObject()->Name();
        EXPECT_FALSE(r->sprite->IsPlaceholder()) << r->GetGameObject()->Name();
    }
}

TEST_F(ShowcaseScene, HeadlessFrameMatchesTheExpectedImage) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Showcase"));
    world.Frames(30); // half a second: the sparkles are out, the stars still over them
    int w = 0, h = 0;
    auto pixels = display.ReadPixels(w, h);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto small = Downscale(pixels, w, h);
    int sw = w / kBlock, sh = h / kBlock;
    // Only the variable's presence counts, not its value. The run ends as skipped, so a refresh is
    // not mistaken for a passed comparison.
    if (std::getenv("INK_UPDATE_EXPECTED")) {
        ASSERT_TRUE(SaveRgb(small, sw, sh, kExpected));
        support::TempDir full;
        full.Keep();
        ASSERT_TRUE(display.Screenshot((full / "showcase_full.png").string()));
        GTEST_SKIP() << "expected image written to " << kExpected << ", the full frame to " << full.Path();
    }
    int ew = 0, eh = 0;
    auto expected = LoadRgb(kExpected, ew, eh);
    ASSERT_FALSE(expected.empty()) << "missing " << kExpected;
    // The loop below indexes expected by the size of small, so a differing size must stop the test
    // here.
    ASSERT_EQ(ew, sw);
    ASSERT_EQ(eh, sh);
    int worst = 0;
    long total = 0;
    for (std::size_t i = 0; i < small.size(); ++i) {
        int d = std::abs(static_cast<int>(small[i]) - static_cast<int>(expected[i]));
        worst = std::max(worst, d);
        total += d;
    }
    // The two limits catch different faults. Of the 27 × 48 × 3 = 3888 values, one that is off by
    // 60 moves the mean by only 0.015 and is caught by worst; a slight tint over the whole frame
    // is caught by the mean.
    double mean = static_cast<double>(total) / static_cast<double>(small.size());
    // These limits repeat those of the two expectations below; change them together, or a failure
    // may come without its frame.
    if (mean > 2.0 || worst > 48) {
        support::TempDir actual;
        actual.Keep();
        display.Screenshot((actual / "showcase_actual.png").string());
        ADD_FAILURE() << "the frame drawn is " << (actual / "showcase_actual.png");
    }
    EXPECT_LE(mean, 2.0) << "mean channel difference per block";
    EXPECT_LE(worst, 48) << "largest channel difference in one 20×20 block";
}

} // namespace
