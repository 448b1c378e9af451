// Sub-steps: Box2D steps several times per fixed step, yet the game sees one step. Callbacks come once per
// fixed step, after it, with the same Enter/Stay/Exit meaning; a force added before a step pushes through
// all of it; a Continuous body is a Box2D bullet only where the world asks for bullets.

#include "physics_fixture.h"

#include <box2d/box2d.h>

namespace test {
namespace {

// Checks that splitting a fixed step into sub-steps stays invisible to game code. Each test builds
// its own SubStepWorld first, adds bodies through the fixture, advances with Step and then
// compares velocities, positions or logged callbacks. The SubSteps tests keep the same
// expectations at every sub-step count, while the later ones pin down a brief touch and the bullet
// flag. Inside SubStepWorld the World must stay declared before the PhysicsSystem, whose
// constructor takes it and which is destroyed first.
struct SubStepWorld {
    World world;
    PhysicsSystem physics;
    explicit SubStepWorld(int subSteps, bool continuous = false, bool bullets = false)
        : physics(world, Def(subSteps, continuous, bullets)) {}
    static PhysicsDef Def(int subSteps, bool continuous, bool bullets) {
        PhysicsDef def;
        def.subSteps = subSteps;
        def.continuous = continuous;
        def.bullets = bullets;
        def.loadLayerMatrix = false;
        return def;
    }
    // A frame need not contain a fixed step, so this runs frames until the step count has gone up
    // by one. The count must advance per fixed step, not per sub-step, for the tests' numbers to
    // hold.
    void Step() {
        const std::uint64_t next = physics.StepCount() + 1;
        while (physics.StepCount() < next)
            world.Frame();
    }
};

struct SubSteps : ::testing::TestWithParam<int> {
    void SetUp() override { Log::Clear(); }
};

TEST_P(SubSteps, ARestingContactHearsOneStayPerFixedStep) {
    SubStepWorld w(GetParam());
    PhysicsTest::Ground({0, -0.5f}, {10, 1});
    Rigidbody2D* ball = PhysicsTest::Ball("Ball", {0, 0.6f});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    // These 60 steps let the ball land and settle, so the count taken next is a baseline for pure
    // resting contact. Reporting per sub-step would add 20 or 40 stays over the next ten steps
    // instead of 10.
    for (int i = 0; i < 60; ++i)
        w.Step();
    const int stays = log->Count("CollisionStay");
    for (int i = 0; i < 10; ++i)
        w.Step();
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->Count("CollisionStay"), stays + 10);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
}

TEST_P(SubSteps, AForceAddedBeforeAStepActsThroughAllOfItAndThenEnds) {
    SubStepWorld w(GetParam());
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* ball = PhysicsTest::Ball("Ball", {0, 0});
    ball->SetMass(1);
    ball->AddForce({10, 0});
    w.Step();
    // Force 10 on mass 1 for 0.02 s gives 0.2 m/s. If the force ended after the first of four
    // sub-steps, the speed would be only 0.05; if it outlived the step, the second check would see
    // 0.4.
    EXPECT_NEAR(ball->Velocity().x, 10 * 0.02f, 1e-5f);
    w.Step();
    EXPECT_NEAR(ball->Velocity().x, 10 * 0.02f, 1e-5f) << "the force was for one step";
}

TEST_P(SubSteps, AFrozenAxisHoldsThroughTheStep) {
    SubStepWorld w(GetParam());
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* post = PhysicsTest::Ball("Post", {0, 0});
    post->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    Rigidbody2D* ball = PhysicsTest::Ball("Ball", {-1.2f, 0});
    ball->SetVelocity({20, 0});
    for (int i = 0; i < 5; ++i) {
        w.Step();
        // The comparison is exact and made after every step, so even a tiny push that is later
        // corrected fails. At 20 m/s the ball covers 0.4 m per step, enough to reach the post
        // within the five steps.
        EXPECT_EQ(PhysicsTest::Pos(post).x, 0) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PerFixedStep, SubSteps, ::testing::Values(1, 2, 4));

TEST(SubStepContacts, ATouchThatBeginsAndEndsInsideOneStepGivesEnterThenExitAfterIt) {
    // 30 m/s over four sub-steps of 5 ms: the ball overlaps the thin gate for one sub-step only.
    SubStepWorld w(4);
    Physics2D::SetGravity({0, 0});
    GameObject* gate = PhysicsTest::Object("Gate", {0, 0});
    auto* box = gate->AddComponent<BoxCollider2D>();
    box->SetSize({4, 0.05f});
    box->SetIsTrigger(true);
    // The ball moves 0.15 m per sub-step and touches while its centre is within 0.075 m of the
    // gate's. It ends the first step at 0.15, passes 0 in the second and ends that at -0.45, so
    // positions at step ends alone would miss the touch.
    Rigidbody2D* ball = PhysicsTest::Ball("Ball", {0, 0.75f}, 0.05f);
    ball->SetVelocity({0, -30});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    int stepsWithNews = 0;
    for (int i = 0; i < 6; ++i) {
        const std::size_t before = log->lines.size();
        w.Step();
        stepsWithNews += log->lines.size() != before;
    }
    EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter:Gate", "TriggerExit:Gate"}));
    EXPECT_EQ(stepsWithNews, 1) << "both came after the one step that held the touch";
    EXPECT_LT(PhysicsTest::Pos(ball).y, -0.5f) << "the ball went through the trigger";
}

// Whether the world's bodies are Box2D bullets.
std::vector<bool> Bullets(PhysicsSystem& physics) {
    std::vector<bool> bullets;
    // Box2D's list order does not matter here, as both bodies expect the same flag. Comparing
    // whole vectors also fails if a body is missing.
    for (const b2Body* b = physics.GetSimulationWorld().GetBodyList(); b; b = b->GetNext())
        bullets.push_back(b->IsBullet());
    return bullets;
}

TEST(SubStepContacts, AContinuousBodyIsABulletOnlyWhereTheWorldAsksForBullets) {
    struct Case {
        bool continuous, bullets, expected;
    };
    // Both bodies ask for Continuous in every case, so only the world's settings vary: bullets
    // appear only when both flags are on, and neither flag is enough alone.
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true},
                          Case{false, true, false}}) {
        SubStepWorld w(1, c.continuous, c.bullets);
        Rigidbody2D* early = PhysicsTest::Ball("Early", {0, 0});
        early->SetCollisionDetection(CollisionDetectionMode2D::Continuous); // set on a live body
        GameObject* late = PhysicsTest::Object("Late", {2, 0});
        late->SetActive(false); // set before its body exists
        late->AddComponent<Rigidbody2D>()->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
        late->AddComponent<CircleCollider2D>();
        late->SetActive(true);
        w.Step();
        EXPECT_EQ(Bullets(w.physics), (std::vector<bool>{c.expected, c.expected}))
            << "continuous " << c.continuous << ", bullets " << c.bullets;
    }
}

} // namespace
} // namespace test
