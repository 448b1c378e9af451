// The hinge joint: a plank on a pivot tips under a load and keeps its pivot, limits stop the turn, a motor
// drives it, and the joint survives the body changing type or going away.

#include "engine/physics/hinge_joint2d.h"
#include "tests/engine/physics/physics_fixture.h"

#include <cmath>

namespace test {
namespace {

struct Hinge : PhysicsTest {
    /// A 4 x 0.2 plank centred on `pivot`, hinged there.
    HingeJoint2D* Plank(Vec2 pivot, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Rigidbody2D* rb = Crate("Plank", pivot, {4, 0.2f});
        rb->SetBodyType(type);
        return rb->GetGameObject()->AddComponent<HingeJoint2D>();
    }
};

TEST_F(Hinge, APlankTipsTowardsItsLoadedEndAndKeepsItsPivot) {
    HingeJoint2D* hinge = Plank({0, 0});
    Ball("Load", {1.6f, 0.7f}, 0.3f);
    Steps(40);
    ASSERT_TRUE(hinge->IsConnected());
    EXPECT_LT(hinge->JointAngle(), -5.0f) << "the loaded right end goes down (clockwise)";
    EXPECT_NEAR(Pos(hinge).x, 0, 0.02f);
    EXPECT_NEAR(Pos(hinge).y, 0, 0.02f);
    EXPECT_NEAR(hinge->WorldPivot().x, 0, 1e-4f);
}

TEST_F(Hinge, APivotOffTheCentreSwingsTheBodyBelowIt) {
    Rigidbody2D* rb = Crate("Door", {1, 0}, {2, 0.2f});
    auto* hinge = rb->GetGameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0}); // the left end, at the world origin
    // After 3 s the door may be at any point of its swing, so the checks use its distance from the
    // pivot and a loose bound on its height, not a resting place.
    Steps(150);
    EXPECT_NEAR(hinge->WorldPivot().x, 0, 1e-4f);
    const Vec2 p = Pos(rb);
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0f, 0.03f) << "the centre stays one unit from the pivot";
    EXPECT_LT(p.y, -0.3f) << "the free end swung down";
}

// Limits may come in either order: 20, -20 acts as -20..20. A load on the right turns the plank
// clockwise to the lower limit, one on the left to the upper; the uneven pair -5, 45 shows that
// the two are not confused.
TEST_F(Hinge, LimitsStopTheTurnEitherWayRound) {
    struct Case {
        float lower, upper, loadX, stop;
    };
    for (Case c : {Case{-20, 20, 1.6f, -20}, Case{20, -20, -1.6f, 20}, Case{-5, 45, 1.6f, -5}}) {
        // Each case gets a fresh world. Crate and Ball take no world argument, and their objects
        // land in this one while it lives. Steps would advance the fixture's world, hence the loop
        // of its own below.
        World w;
        physics::PhysicsSystem ps{w};
        Rigidbody2D* rb = Crate("Plank", {0, 0}, {4, 0.2f});
        auto* hinge = rb->GetGameObject()->AddComponent<HingeJoint2D>();
        hinge->SetLimits(c.lower, c.upper);
        Ball("Load", {c.loadX, 0.7f}, 0.3f);
        const std::uint64_t until = ps.StepCount() + 120;
        while (ps.StepCount() < until)
            w.Frame();
        EXPECT_NEAR(hinge->JointAngle(), c.stop, 1.5f) << c.lower << ".." << c.upper;
    }
}

TEST_F(Hinge, AMotorTurnsThePlankAtItsSpeed) {
    // The plank is centred on its pivot and carries no load, so the motor alone turns it: 90
    // degrees a second for 1 s.
    HingeJoint2D* hinge = Plank({0, 0});
    hinge->GetGameObject()->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    hinge->SetMotor(90, 1000);
    Steps(50); // one second
    EXPECT_NEAR(hinge->JointAngle(), 90, 5);
    hinge->ClearMotor();
    EXPECT_FALSE(hinge->UseMotor());
}

TEST_F(Hinge, AKinematicPlankHoldsStillUntilItTurnsDynamic) {
    HingeJoint2D* hinge = Plank({0, 0}, RigidbodyType2D::Kinematic);
    Ball("Load", {1.6f, 0.7f}, 0.3f);
    Steps(40);
    EXPECT_NEAR(hinge->GetTransform().Rotation(), 0, 1e-4f) << "held while kinematic";
    // The ball is already on the plank by now. The same joint component must take hold for the
    // changed body, without being added again.
    hinge->GetGameObject()->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(40);
    EXPECT_LT(hinge->JointAngle(), -5.0f);
    EXPECT_NEAR(Pos(hinge).x, 0, 0.02f);
}

// Each switch is followed by a step before IsConnected is read, so the test asks for the state
// after a step and not straight after the setter. Body and joint are switched separately because
// either one being off must end the connection.
TEST_F(Hinge, TheJointFollowsItsBodyAndItsOwnLifetime) {
    HingeJoint2D* hinge = Plank({0, 0});
    Steps(1);
    ASSERT_TRUE(hinge->IsConnected());
    auto* rb = hinge->GetGameObject()->GetComponent<Rigidbody2D>();
    rb->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(hinge->IsConnected()) << "no body, no joint";
    rb->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(hinge->IsConnected()) << "made again with the body";
    hinge->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(hinge->IsConnected());
    hinge->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(hinge->IsConnected());
    // Neither rb nor hinge may be used after this. No expectation follows: the test passes if the
    // frames still run.
    Destroy(rb->GetGameObject());
    Steps(2); // the world outlives the joint's object without a dangling joint
}

} // namespace
} // namespace test
