/*
 * Checks transform arithmetic through parent links, what reparenting does to pose, scene roots and
 * activity, and the ranges and repeatability of the random generator. Objects are created while a
 * local World is alive, so a test begins with its own scene.
 */
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Transforms, WorldPoseFollowsTheParentChain) {
    World world;
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", &p->GetTransform());
    p->GetTransform().SetLocalPosition({10, 0});
    p->GetTransform().SetLocalRotation(90);
    p->GetTransform().SetLocalScale({2, 2, 1});
    c->GetTransform().SetLocalPosition({1, 0});
    // Scale, then rotate, then translate: (1,0) doubles to (2,0), turns 90 degrees to (0,2), and
    // adding (10,0) gives (10,2).
    ExpectNear(c->GetTransform().Position(), {10, 2});
    EXPECT_FLOAT_EQ(c->GetTransform().Rotation(), 90);
    c->GetTransform().SetPosition({0, 0});
    ExpectNear(c->GetTransform().Position(), {0, 0});
    // The inverse path: (0,0) - (10,0) = (-10,0), turned back by 90 degrees is (0,10), and halved
    // is (0,5).
    ExpectNear(c->GetTransform().LocalPosition(), {0, 5});
}

TEST(Transforms, ReparentingKeepsOrResetsTheWorldPose) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform().SetLocalPosition({5, 5});
    b->GetTransform().SetLocalPosition({1, 1});
    b->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(b->GetTransform().Position(), {1, 1});
    // The parent has no rotation or scale, so the local position is (1,1) - (5,5).
    ExpectNear(b->GetTransform().LocalPosition(), {-4, -4});
    // With false the local numbers are kept and reread against no parent, so the object jumps to
    // (-4,-4).
    b->GetTransform().SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), {-4, -4});
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 2u);
    a->GetTransform().SetParent(&b->GetTransform());
    b->GetTransform().SetParent(&a->GetTransform()); // a cycle is refused
    EXPECT_EQ(b->GetTransform().Parent(), nullptr);
}

TEST(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("C");
    c->GetTransform().SetParent(&off->GetTransform());
    // Nothing was called on the child itself; it is inactive only through its parent.
    EXPECT_FALSE(c->ActiveInHierarchy());
}

TEST(RandomRanges, IntegerExcludesMaxFloatIncludesBothEnds) {
    Random::InitState(42);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty integer range returns its lower bound, although the maximum is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int first = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "a seed repeats exactly";
}

} // namespace
