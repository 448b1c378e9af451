// The dog showcase scene draws the dog in each skin, and its switcher steps through skins and animations.
// The frames go to the test's temp dir, which is kept (and named) when the test fails;
// `inkguard --headless --scene DogShowcase --screenshot FILE` shows the dog too.

#include "app/register_all.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/ui/event_system.h"
#include "screens/skin_switcher.h"
#include "tests/support/silent_drivers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace engine;

namespace {

struct Showcase : ::testing::Test {
    Showcase() { support::UseSilentDrivers(); }
    ~Showcase() override {
        if (HasFailure()) {
            frames.Keep();
            std::cerr << "the frames drawn are in " << frames.Path().string() << "\n";
        }
    }
    World world;
    render::Display display{render::DisplayDef{.headless = true}};
    support::TempDir frames;
};

// Pixels of the dog's area that differ from the sky behind it.
std::uint64_t DogSignature(render::Display& display) {
    int w = 0, h = 0;
    auto pixels = display.ReadPixels(w, h);
    std::uint64_t sum = 0;
    for (int y = h / 2 + 60; y < h - 60; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x)
            sum += pixels[static_cast<std::size_t>(y) * w + x] % 65521;
    return sum;
}

TEST_F(Showcase, DrawsTheDogInEverySkinAndTheSwitcherStepsThrough) {
    ASSERT_TRUE(display.Ok()) << display.Error();
    display.Install();
    app::RegisterAllComponents();
    ASSERT_TRUE(SceneManager::LoadSceneNow("DogShowcase"));
    auto* switcher = FindObjectOfType<screens::SkinSwitcher>();
    ASSERT_NE(switcher, nullptr);
    world.Frames(20);
    ASSERT_NE(switcher->dog->GetSkeleton(), nullptr);
    std::set<std::uint64_t> signatures;
    std::set<std::string> seen;
    auto* events = ui::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    for (std::size_t i = 0; i < switcher->skins.size(); ++i) {
        seen.insert(switcher->Skin());
        EXPECT_EQ(switcher->dog->GetSkeleton()->SkinName(), switcher->Skin());
        world.Frames(3);
        display.RenderFrame();
        signatures.insert(DogSignature(display));
        EXPECT_TRUE(display.Screenshot((frames / ("dog_" + switcher->Skin() + ".png")).string()));
        EXPECT_TRUE(events->ClickPath("DogShowcase/Canvas/Next"));
    }
    EXPECT_EQ(seen.size(), switcher->skins.size());
    EXPECT_EQ(signatures.size(), switcher->skins.size());
    // Each animation poses the dog differently; a frame of each is kept too.
    std::string before = switcher->AnimationName();
    EXPECT_TRUE(events->ClickPath("DogShowcase/Canvas/Animation"));
    EXPECT_NE(switcher->AnimationName(), before);
    for (const char* name : {"scared_loop_2", "win_loop_1", "die", "lose", "story"}) {
        switcher->dog->SetAnimation(name, true);
        world.Frames(20);
        display.RenderFrame();
        EXPECT_TRUE(display.Screenshot((frames / ("dog_" + std::string(name) + ".png")).string()));
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << Log::Tail(5).back();
}

} // namespace
