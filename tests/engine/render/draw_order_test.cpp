/*
 * Checks the order in which renderers are drawn: by layer, then by order within the layer, then by
 * when they were enabled. Each Square fills the whole screen, so the pixel in the middle shows the
 * one drawn last. Add creates the squares and Top renders a frame and reads that pixel.
 */
#include "headless.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <string>

using namespace engine;
using namespace engine::render;
using render_test::HeadlessScene;
using render_test::Rgba;

namespace {

// A full-screen coloured square drawn through the facade, sorted like any renderer.
struct Square : Component, Drawable {
    Color color;
    // Enabling puts the square on the draw list and disabling takes it off, so switching it off
    // and on moves it behind its equals.
    void OnEnable() override { Enlist(); }
    void OnDisable() override { Delist(); }
    void Draw(Renderer& renderer) override {
        renderer.FillRect({0, 0}, renderer.ScreenSize(), color, Space::Screen);
    }
};

struct DrawOrder : HeadlessScene {
    Square* Add(Color color, std::string layer, int order) {
        auto* s = GameObject::Create("Square")->AddComponent<Square>();
        // Set after AddComponent, which is early enough because nothing is drawn until Top renders
        // a frame.
        s->color = color;
        s->sortingLayerName = std::move(layer);
        s->sortingOrder = order;
        return s;
    }
    // The centre of the 540 x 960 screen. Every call renders a new frame, so it reflects changes
    // made since the last one.
    Rgba Top() { return ScreenPixel(270, 480); }
};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(DrawOrder, HigherOrderDrawsOnTop) {
    // The higher order is added first, so enabling order alone would put green on top.
    Add(kRed, "Default", 5);
    Add(kGreen, "Default", 1);
    EXPECT_GT(Top().r, 200);
}

TEST_F(DrawOrder, LayerWinsOverOrder) {
    // The orders run against the layers: -100 in Foreground must still beat 1000 in Background.
    Add(kRed, "Foreground", -100);
    Add(kGreen, "Default", 100);
    Add(kBlue, "Background", 1000);
    EXPECT_GT(Top().r, 200);
}

TEST_F(DrawOrder, EqualKeysKeepEnablingOrder) {
    Add(kRed, "Default", 0);
    Square* green = Add(kGreen, "Default", 0);
    EXPECT_GT(Top().g, 200);
    green->SetEnabled(false);
    green->SetEnabled(true); // re-enabled: now the latest of its equals
    Add(kBlue, "Default", 0);
    EXPECT_GT(Top().b, 200);
    auto sorted = SortedDrawables();
    // Red stayed enabled, green rejoined after it and blue came last, which puts green at index 1.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[1], green);
}

TEST_F(DrawOrder, UnknownLayerDrawsAsDefaultWithOneWarning) {
    Log::SetEcho(false);
    Log::Clear();
    Add(kRed, "Nowhere", 1);
    Add(kGreen, "Default", 0);
    EXPECT_GT(Top().r, 200);
    // The second frame meets the unknown layer again, and the warning count must still be 1.
    EXPECT_GT(Top().r, 200);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    Log::SetEcho(true);
}

TEST_F(DrawOrder, ClearsToTheMainCamerasBackground) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    Rgba p = Top();
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.r, 0);
}

} // namespace
