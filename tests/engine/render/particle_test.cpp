/*
 * Tests ParticleSystem bursts: how long particles live, how they move, shrink and fade, how
 * looping repeats, and how extreme settings are kept in bounds. Make sets up a system while its
 * object is inactive and then activates it, which fires the first burst unless playOnEnable is
 * off. Time then passes through whole world frames or direct calls to Simulate.
 */
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

struct Particles : ::testing::Test {
    World world;
    // A plain function pointer, so the lambdas passed in cannot capture anything.
    ParticleSystem* Make(void (*configure)(ParticleSystem&)) {
        // A fixed seed gives the same random speeds and angles on every run.
        Random::InitState(3);
        GameObject* o = GameObject::Create("Burst");
        // Inactive until configured: on an active object the burst would go off with the default
        // settings and at the old position.
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        configure(*p);
        o->GetTransform().SetPosition({2, 1});
        o->SetActive(true); // playOnEnable bursts here
        return p;
    }
};

TEST_F(Particles, ABurstLivesItsLifetimeThenIsGone) {
    auto* p = Make([](ParticleSystem& s) {
        s.burstCount = 40;
        s.lifetime = 0.5f;
    });
    EXPECT_EQ(p->ParticleCount(), 40);
    world.Frames(29); // 29/60 s < 0.5 s
    EXPECT_EQ(p->ParticleCount(), 40);
    // 31 frames are about 0.517 s, past the lifetime of 0.5 s.
    world.Frames(2);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(Particles, SpeedAndSpreadAroundTheDirectionWithGravity) {
    auto* p = Make([](ParticleSystem& s) {
        s.burstCount = 50;
        s.direction = {1, 0};
        s.spreadAngle = 0;
        s.speedMin = 2;
        s.speedMax = 4;
        s.gravity = -10;
        s.lifetime = 10;
        s.playOnEnable = false;
    });
    EXPECT_EQ(p->ParticleCount(), 0);
    p->Play();
    // One step changes the velocity first and then moves: -10 * 0.5 = -5, then -5 * 0.5 = -2.5.
    // The continuous fall would be only -1.25.
    p->Simulate(0.5f);
    // x = 2 + v·0.5 with v in [2, 4]; y = 1 − 10·0.5·0.5 (gravity integrated per step: exactly −2.5 here)
    int count = 0;
    // Positions are in world space, so they include the object's place at (2, 1); x lies between 2
    // + 2 * 0.5 = 3 and 2 + 4 * 0.5 = 4.
    p->ForEachParticle([&](Vec2 position, float /*size*/, Color /*color*/) {
        EXPECT_GE(position.x, 2 + 1 - 1e-4f);
        EXPECT_LE(position.x, 2 + 2 + 1e-4f);
        EXPECT_NEAR(position.y, 1 - 2.5f, 1e-4f);
        ++count;
    });
    EXPECT_EQ(count, 50);
}

TEST_F(Particles, ShrinkAndFadeOverTheirLife) {
    auto* p = Make([](ParticleSystem& s) {
        s.burstCount = 1;
        s.lifetime = 2;
        s.startSize = 1;
        s.endSize = 0;
        s.startColor = {1, 0, 0, 1};
        s.endColor = {0, 0, 1, 0};
    });
    // A quarter of the 2 s life has passed, so size, red and alpha go from 1 to 0.75 and blue from
    // 0 to 0.25.
    p->Simulate(0.5f);
    p->ForEachParticle([](Vec2, float size, Color color) {
        EXPECT_NEAR(size, 0.75f, 1e-5f);
        EXPECT_NEAR(color.r, 0.75f, 1e-5f);
        EXPECT_NEAR(color.b, 0.25f, 1e-5f);
        EXPECT_NEAR(color.a, 0.75f, 1e-5f);
    });
}

TEST_F(Particles, LoopingReburstsEveryLifetimeUntilStopped) {
    auto* p = Make([](ParticleSystem& s) {
        s.burstCount = 10;
        s.lifetime = 1;
        s.loop = true;
    });
    p->Simulate(0.6f);
    p->Simulate(0.6f); // first burst gone, second emitted at 1.0 s
    // At 1.2 s exactly one burst is alive: 20 would mean the first had not expired, 0 that the
    // second never came.
    EXPECT_EQ(p->ParticleCount(), 10);
    // Stop ends the repeats but leaves living particles to run out; the extra second takes the
    // second burst past its lifetime.
    p->Stop();
    p->Simulate(1.0f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(Particles, AVanishingLifetimeOrAHugeBurstStaysBounded) {
    auto* looping = Make([](ParticleSystem& s) {
        s.burstCount = 10;
        // So small that 1/60 divided by it overflows a float to infinity; counting the bursts that
        // way, or looping once per lifetime, would never end.
        s.lifetime = 1e-45f;
        s.loop = true;
    });
    looping->Simulate(1.0f / 60); // returns: a handful of bursts, not one per lifetime
    EXPECT_LE(looping->ParticleCount(), 10 * 5);

    auto* huge = Make([](ParticleSystem& s) {
        s.burstCount = 2147483647;
        s.loop = true;
    });
    // The cap applies to the very first burst and, after the simulation below, to repeated ones as
    // well.
    EXPECT_EQ(huge->ParticleCount(), 10000) << "the live particles are capped";
    huge->Simulate(1.5f);
    EXPECT_LE(huge->ParticleCount(), 10000);

    // A negative count must act as an empty burst.
    auto* negative = Make([](ParticleSystem& s) { s.burstCount = -5; });
    EXPECT_EQ(negative->ParticleCount(), 0);
}

} // namespace
