// The dog rig as shipped: the document loads, carries every animation the dog's behaviour asks for,
// and the showcase scene draws it in each skin. The frames go to the test's temp dir, which is kept (and
// named) when the test fails; `inkguard --headless --scene DogShowcase --screenshot FILE` shows the dog too.

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin_switcher.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/render/register.h"
#include "engine/tween/register.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register.h"
#include "tests/support/silent_drivers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

using namespace engine;
using namespace engine::anim;

namespace {

TEST(DogRig, HasEveryAnimationTheDogPlaysAndSixOrMoreSkins) {
    World world;
    RegisterComponents();
    auto data = Resources::Load<SkeletonData>("Skeletons/dog");
    ASSERT_TRUE(data);
    std::vector<std::string> wanted{"die", "lose", "story"};
    for (int i = 0; i < 5; ++i)
        wanted.push_back("idle_" + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        for (const char* stem : {"scared_", "scared_loop_", "win_", "win_loop_"})
            wanted.push_back(stem + std::to_string(i));
    for (const std::string& name : wanted)
        EXPECT_TRUE(data->FindAnimation(name)) << name;
    std::vector<std::string> skins = data->SkinNames();
    std::erase(skins, "default");
    EXPECT_GE(skins.size(), 6u);
    // Every skin looks different: its head, ears and neckwear come from pictures of its own.
    Skeleton skeleton(data);
    std::set<std::string> looks;
    for (const std::string& skin : skins) {
        ASSERT_TRUE(skeleton.SetSkin(skin));
        std::string look;
        for (const char* slot : {"head", "ear_l", "ear_l_back", "collar", "hat"})
            if (const Attachment* a = skeleton.CurrentAttachment(data->FindSlot(slot)))
                look += a->sprite + ";";
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), skins.size());
}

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
    render::RegisterComponents();
    ui::RegisterComponents();
    tween::RegisterComponents();
    RegisterComponents();
    ASSERT_TRUE(SceneManager::LoadSceneNow("DogShowcase"));
    auto* switcher = FindObjectOfType<SkinSwitcher>();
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
