// The dog rig as shipped: the document loads and carries every animation the dog's behaviour asks for,
// and every skin looks different.

#include "engine/anim/register.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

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

} // namespace
