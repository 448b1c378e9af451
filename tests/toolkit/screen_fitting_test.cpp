// Screen fitting: the aspect text, the canvas match tables and the background choice.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "toolkit/fix_background.h"
#include "toolkit/fix_resolution_canvas.h"

#include <gtest/gtest.h>

using toolkit::FixBackground;
using toolkit::ScreenRatio;

namespace {

using RW::Tools::FixResolutionCanvas;
using RW::Tools::ScreenType;

// Sets a screen size and checks which canvas match, display class or background entry is chosen
// for it. The canvas test sends a table of sizes through FixScreen, while the other two tests call
// their functions directly. The screen size is static and outlives a test, so the destructor sets
// it back to 540 by 960. The camera is made in a member initialiser and therefore after `world`,
// which is declared first.
struct ScreenFixture : ::testing::Test {
    engine::World world;
    engine::render::Camera* camera = [] {
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        return o->AddComponent<engine::render::Camera>();
    }();
    ~ScreenFixture() override { engine::render::Screen::SetSize(540, 960); }
};

TEST_F(ScreenFixture, TheCanvasMatchFollowsTheScreensShape) {
    struct Case {
        int width, height;
        bool doc, ngang;
        const char* text;
        ScreenType type;
        float factor; // the authored factor below that applies, -1: the scaler keeps its value
    };
    // The expected text is width over height to two decimals: 1080 / 2340 = 0.4615 gives "0.46".
    // 1200 by 2000 gives 0.60, which matches no known shape, so the type is None and no factor
    // applies.
    const Case cases[] = {
        {1080, 2340, true, false, "0.46", ScreenType::Doc9x18, 0.918f},
        {1080, 1920, true, false, "0.56", ScreenType::Doc9x16, 0.916f},
        {1200, 2000, true, false, "0.60", ScreenType::None, -1},
        {1536, 2048, true, false, "0.75", ScreenType::Doc3x4, 0.34f},
        {2048, 1536, false, true, "1.33", ScreenType::Ngang4x3, 0.43f},
        {1920, 1080, false, true, "1.78", ScreenType::Ngang16x9, 0.169f},
        {2000, 1000, false, true, "2.00", ScreenType::Ngang18x9, 0.189f},
    };
    for (const Case& c : cases) {
        engine::render::Screen::SetSize(c.width, c.height);
        engine::GameObject* o = engine::GameObject::Create("Canvas");
        auto* scaler = o->AddComponent<engine::ui::CanvasScaler>();
        // A value that none of the factors has, so an untouched scaler can be told from one that
        // was given a match.
        scaler->matchWidthOrHeight = -1;
        auto* fix = o->AddComponent<FixResolutionCanvas>();
        fix->Doc = c.doc;
        fix->Ngang = c.ngang;
        // The factors all differ, so picking the wrong one shows up in the result. No case expects
        // 0.919, which would reveal a mix-up with the 0.918 of the 0.46 screen.
        fix->WitdhOrHeightFactor916 = 0.916f;
        fix->WitdhOrHeightFactor918 = 0.918f;
        fix->WitdhOrHeightFactor919 = 0.919f;
        fix->WitdhOrHeightFactor34 = 0.34f;
        fix->WitdhOrHeightFactor43 = 0.43f;
        fix->WitdhOrHeightFactor169 = 0.169f;
        fix->WitdhOrHeightFactor189 = 0.189f;
        fix->FixScreen(camera);
        EXPECT_EQ(fix->screenRatio, c.text) << c.width << "x" << c.height;
        EXPECT_EQ(fix->screenType, c.type) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.factor) << c.width << "x" << c.height;
        engine::DestroyImmediate(o);
    }
}

TEST_F(ScreenFixture, LongDisplaysAreThoseAtMostHalfAsWideAsTall) {
    engine::render::Screen::SetSize(540, 1080);
    // 540 / 1080 is exactly 0.5, so the limit itself counts as long; 540 / 960 = 0.5625 does not.
    EXPECT_TRUE(RW::Tools::CheckLongDisplay());
    engine::render::Screen::SetSize(540, 960);
    EXPECT_FALSE(RW::Tools::CheckLongDisplay());
}

TEST_F(ScreenFixture, TheBackgroundTakesTheNearestEntryAndTheFirstOfATie) {
    std::vector<ScreenRatio> screens(2);
    screens[0].width = 9;
    screens[0].height = 16;
    screens[1].width = 9;
    screens[1].height = 19; // 9:19.5 in whole units is close enough for the choice below
    // Replaces the width of 9 with 9 × 19 / 19.5 = 8.77, so that 8.77 / 19 = 0.4615, the same
    // ratio as 9 / 19.5.
    screens[1].width = 9.0f * 16 / 19.5f * 19 / 16;
    EXPECT_EQ(FixBackground::Nearest(screens, 0.5f), 1); // 0.038 against 0.0625
    EXPECT_EQ(FixBackground::Nearest(screens, 0.5625f), 0);
    // An empty list gives -1, so a caller must check the index before using it.
    EXPECT_EQ(FixBackground::Nearest({}, 0.5f), -1);
    // Two default entries have the same ratio and so the same distance, and the lower index wins.
    std::vector<ScreenRatio> same(2);
    EXPECT_EQ(FixBackground::Nearest(same, 0.5f), 0);
}

} // namespace
