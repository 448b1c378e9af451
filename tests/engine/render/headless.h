#pragma once
// Shared fixture pieces: a headless world with a software display, and pixel helpers.

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/render/register.h"
#include "tests/support/silent_drivers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace render_test {

using support::UseSilentDrivers;

/// RGBA of one pixel of a frame read with Display::ReadPixels (x from the left, y from the top).
struct Rgba {
    int r, g, b, a;
};
inline Rgba PixelAt(const std::vector<std::uint32_t>& pixels, int width, int x, int y) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(y) * width + x]);
    return {p[0], p[1], p[2], p[3]};
}

/// A world with a headless display installed.
struct HeadlessScene : ::testing::Test {
    HeadlessScene() { UseSilentDrivers(); }
    engine::World world;
    engine::render::Display display{engine::render::DisplayDef{.headless = true}};

    void SetUp() override {
        engine::render::RegisterComponents();
        ASSERT_TRUE(display.Ok()) << display.Error();
        display.Install();
    }
    /// Renders a frame and returns the pixel at logical screen (x, y) with y up from the bottom.
    Rgba ScreenPixel(int x, int y) {
        display.RenderFrame();
        int w = 0, h = 0;
        auto pixels = display.ReadPixels(w, h);
        return PixelAt(pixels, w, x, h - 1 - y);
    }
};

} // namespace render_test
