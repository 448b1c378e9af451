// Masks clip drawing and pointer hits to their rectangle; a ScrollRect masks its viewport.

#include "fixture.h"

#include "engine/render/display.h"
#include "engine/render/register.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/silent_drivers.h"

#include <cstdint>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A masked viewport (400×200 canvas units = 200×100 pixels at the centre of the 540×960 screen)
// holding a red row three times its height, as a list scrolled half a row out of view does.
struct Masked : UiFixture {
    render::Display display{[] {
        support::UseSilentDrivers();
        return render::DisplayDef{.headless = true};
    }()};
    RectTransform* viewport =
        AddRect("Viewport", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    Image* row = AddImage("Row", viewport->GetGameObject(), {0, 0}, {400, 600});

    void SetUp() override {
        render::RegisterComponents();
        ASSERT_TRUE(display.Ok()) << display.Error();
        display.Install();
        row->color = Color{1, 0, 0, 1};
    }
    /// Renders a frame and reads the pixel at logical (x, y), y up from the bottom.
    bool RedAt(int x, int y) {
        display.RenderFrame();
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels = display.ReadPixels(w, h);
        const auto* p =
            reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(h - 1 - y) * w + x]);
        return p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
};

// Pixels inside the viewport, just above it (where a title sits) and just below it.
constexpr int kCx = 270, kInside = 480, kAbove = 545, kBelow = 415;

TEST_F(Masked, WithoutAMaskTheRowDrawsPastTheViewport) {
    EXPECT_TRUE(RedAt(kCx, kInside));
    EXPECT_TRUE(RedAt(kCx, kAbove));
}

TEST_F(Masked, AMaskKeepsTheRowInsideItsRectangle) {
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    EXPECT_TRUE(RedAt(kCx, kInside));
    EXPECT_FALSE(RedAt(kCx, kAbove));
    EXPECT_FALSE(RedAt(kCx, kBelow));
}

TEST_F(Masked, ADisabledMaskClipsNothing) {
    viewport->GetGameObject()->AddComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_TRUE(RedAt(kCx, kAbove));
}

TEST_F(Masked, WhatIsDrawnAfterTheMaskedSubtreeIsNotClipped) {
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    Image* title = AddImage("Title", canvasObject, {0, 200}, {400, 100});
    title->color = Color{1, 0, 0, 1};
    EXPECT_TRUE(RedAt(kCx, kAbove + 40));
}

TEST_F(Masked, NestedMasksClipToTheirOverlap) {
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // An inner mask, taller than the viewport but only its left half wide.
    RectTransform* inner = AddRect("Inner", viewport->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f},
                                   {0, 0}, {200, 800});
    inner->GetGameObject()->AddComponent<RectMask2D>();
    row->GetTransform().SetParent(&inner->GetTransform(), false);
    row->Rect()->anchoredPosition = {100, 0}; // still centred on the screen
    EXPECT_TRUE(RedAt(kCx - 20, kInside));
    EXPECT_FALSE(RedAt(kCx + 20, kInside));
    EXPECT_FALSE(RedAt(kCx - 20, kAbove));
}

TEST_F(Masked, TapsOutsideTheMaskMissWhatItClips) {
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    auto namesAt = [&](Vec2 screen) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : events->RaycastAll(screen))
            names.push_back(hit.object->Name());
        return names;
    };
    EXPECT_EQ(namesAt({kCx, kInside}), std::vector<std::string>{"Row"});
    EXPECT_TRUE(namesAt({kCx, kAbove}).empty());
}

TEST_F(Masked, AScrollRectMasksItsViewport) {
    viewport->GetGameObject()->AddComponent<ScrollRect>();
    EXPECT_NE(viewport->GetGameObject()->GetComponent<RectMask2D>(), nullptr);
    EXPECT_FALSE(RedAt(kCx, kAbove));
}

} // namespace
