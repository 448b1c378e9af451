// The framing of a level's play area above the banner's strip: a table of play areas and banners.

#include "game/progression/play_area.h"

#include <gtest/gtest.h>

namespace {

using game::progression::FramePlayArea;
using game::progression::HalfWidth;
using game::progression::PlayFraming;

TEST(PlayArea, FramesThePlayAreaSoItEndsOnTheBannersTopEdge) {
    struct Case {
        float cameraSize, banner;
        float size, centerY, bottom, top, halfWidth;
    };
    for (const Case& c : {
             Case{8, 1.0f / 16, 8.5333f, -0.5333f, -9.0667f, 8, 4.8f}, // the game's banner
             Case{8, 0, 8, 0, -8, 8, 4.5f},                            // no banner: centred as authored
             Case{6, 0.25f, 8, -2, -10, 6, 4.5f},                      // a quarter of the screen
             Case{8, 0.9f, 16, -8, -24, 8, 9},                         // clamped to half the screen
         }) {
        const PlayFraming f = FramePlayArea(c.cameraSize, c.banner);
        EXPECT_NEAR(f.orthographicSize, c.size, 1e-3f) << c.banner;
        EXPECT_NEAR(f.centerY, c.centerY, 1e-3f) << c.banner;
        EXPECT_NEAR(f.bottom, c.bottom, 1e-3f) << c.banner;
        EXPECT_NEAR(f.top, c.top, 1e-3f) << "the top stays where it was authored: " << c.banner;
        EXPECT_NEAR(f.playBottom, -c.cameraSize, 1e-4f) << c.banner;
        EXPECT_NEAR(HalfWidth(f), c.halfWidth, 1e-3f) << "at 9:16: " << c.banner;
        // The banner's share of the screen is exactly what lies below the play area.
        const float banner = std::min(c.banner, 0.5f);
        EXPECT_NEAR((f.playBottom - f.bottom) / (f.top - f.bottom), banner, 1e-4f) << c.banner;
    }
}

TEST(PlayArea, TheBannerFractionIsTheShippedSettingOverTheReferenceHeight) {
    EXPECT_NEAR(game::progression::BannerFraction(), 120.0f / 1920, 1e-6f);
}

} // namespace
