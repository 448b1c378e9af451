/*
 * Runs rigid bodies through the frame loop and checks where they end up after falls, pushes,
 * freezes, teleports and changes of type or state. A test builds its bodies with the fixture's
 * helpers, advances time with Steps and reads places back through the transforms. A step lasts
 * 0.02 s, so 50 steps make one second, and many expected places are speed times time with a small
 * tolerance. Two tests run no step at all, because what they check must hold as soon as the
 * setters return.
 */
#include "physics_fixture.h"

using namespace engine;
using namespace engine::physics;
using test::PhysicsTest;

namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, ABodyFallsAndRests) {
    Ground({0, 0}, {20, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 5});
    Steps(150);
    EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f) << "a 0.5 ball rests on a ground whose top is at 0.5";
    EXPECT_NEAR(ball->Velocity().Magnitude(), 0, 0.05f);
    EXPECT_NEAR(ball->Position().y, Pos(ball).y, 1e-6f) << "the transform follows the body";
}

TEST_F(Bodies, KinematicBodyPushesDynamicAndKeepsItsVelocity) {
    Ground({0, 0}, {40, 1});
    Rigidbody2D* pusher = Crate("Pusher", {-3, 1});
    pusher->SetBodyType(RigidbodyType2D::Kinematic);
    pusher->SetVelocity({2, 0});
    // The crate starts 0.01 above its resting height of 1. Its left face at -0.5 is 2 m from the
    // pusher's right face at -2.5, so at 2 m/s the push begins after about 1 s and lasts for the
    // rest of the run.
    Rigidbody2D* crate = Crate("Crate", {0, 1.01f});
    auto* log = crate->GetGameObject()->AddComponent<test::ContactLog>();
    Steps(100); // 2 s: the pusher travels 4 m
    EXPECT_NEAR(pusher->Velocity().x, 2, 1e-4f) << "a kinematic body is not pushed back";
    EXPECT_NEAR(Pos(pusher).x, 1, 0.05f);
    EXPECT_GT(Pos(crate).x, Pos(pusher).x + 0.9f) << "the crate was pushed ahead of the pusher";
    // A contact that broke and formed again would add another line, so the exact count also shows
    // that both contacts held.
    EXPECT_EQ(log->Count("CollisionEnter"), 2) << "the ground and the pusher";
}

TEST_F(Bodies, FreezeAllHoldsABodyWhileOthersHitItAndClearingRestoresMotion) {
    Rigidbody2D* frozen = Crate("Frozen", {0, 3});
    frozen->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    auto* log = frozen->GetGameObject()->AddComponent<test::ContactLog>();
    for (int i = 0; i < 3; ++i) {
        // The balls fly 0.3 above the crate's centre, so a hit would turn a crate that is free to
        // rotate. Starts 1.5 m apart at 12 m/s space the arrivals by about 0.125 s.
        Rigidbody2D* b = Ball("Bullet" + std::to_string(i), {-4.0f - i * 1.5f, 3.3f}, 0.3f);
        b->SetGravityScale(0);
        b->SetVelocity({12, 0});
    }
    frozen->SetAngularVelocity(90); // code may set it; the frozen body still does not turn
    Steps(100);
    EXPECT_NEAR(Pos(frozen).x, 0, 1e-3f);
    EXPECT_NEAR(Pos(frozen).y, 3, 1e-3f) << "neither gravity nor the hits moved it";
    EXPECT_NEAR(frozen->GetTransform().Rotation(), 0, 1e-3f) << "an off-centre hit did not turn it";
    EXPECT_GE(log->Count("CollisionEnter"), 1) << "a frozen body still collides";
    EXPECT_EQ(frozen->BodyType(), RigidbodyType2D::Dynamic);

    // What a freezable element does on unfreeze: clear the constraints, restore a saved velocity.
    frozen->SetConstraints(RigidbodyConstraints2D::None);
    frozen->SetVelocity({3, 0});
    // The body was held still for 2 s and may be asleep; a sleeping body is not simulated until
    // something wakes it.
    frozen->WakeUp();
    Steps(25); // 0.5 s
    EXPECT_GT(Pos(frozen).x, 1.0f);
    EXPECT_LT(Pos(frozen).y, 2.0f) << "gravity acts again";
}

TEST_F(Bodies, ConstraintsHoldOnlyWhileDynamic) {
    Rigidbody2D* rb = Crate("Crate", {0, 3});
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    rb->SetVelocity({1, 5});
    Steps(50);
    EXPECT_NEAR(Pos(rb).y, 3, 1e-3f);
    EXPECT_NEAR(Pos(rb).x, 1, 0.05f) << "x is free";
    // FreezePositionY stays set. The change of type alone must free y, which then goes from 3 to 4
    // in 1 s.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({0, 1});
    Steps(50);
    EXPECT_NEAR(Pos(rb).y, 4, 0.05f) << "a kinematic body ignores the constraint";
}

TEST_F(Bodies, TargetJointPullsToAMovingTargetAndAWallStopsIt) {
    Rigidbody2D* pen = Ball("Pen", {0, 0}, 0.2f);
    pen->SetGravityScale(0);
    auto* joint = pen->GetGameObject()->AddComponent<TargetJoint2D>();
    joint->SetMaxForce(200);
    joint->SetFrequency(10);
    // These are frames, not steps: 60 frames last 1 s, so the target moves at 3 m/s and ends at
    // 2.95.
    for (int i = 0; i < 60; ++i) {
        joint->SetTarget({i * 0.05f, 0});
        world.Frame();
    }
    EXPECT_NEAR(Pos(pen).x, 59 * 0.05f, 0.25f) << "the pen trails the moving target";
    EXPECT_NEAR(Pos(pen).y, 0, 0.05f);

    Ground({5, 0}, {0.5f, 4}, "Wall"); // left face at x = 4.75
    joint->SetTarget({10, 0});
    Steps(150);
    // With a radius of 0.2 the pen touches the wall at x = 4.55; the two bounds, 4.56 and 4.45,
    // enclose that place.
    EXPECT_LT(Pos(pen).x, 4.75f - 0.19f) << "the wall stops the pen short of the target";
    EXPECT_GT(Pos(pen).x, 4.75f - 0.3f) << "the pen presses against the wall";
}

TEST_F(Bodies, MovingATransformMovesItsBody) {
    Rigidbody2D* rb = Crate("Crate", {0, 0});
    rb->SetGravityScale(0);
    // Builds the body at the origin first, so that what follows moves an existing body instead of
    // giving a new one its first place.
    Steps(1);
    rb->GetTransform().SetPosition({5, 2});
    rb->GetTransform().SetRotation(30);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}), nullptr) << "bodies follow transforms at the next step";
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 5, 1e-5f);
    EXPECT_NEAR(rb->Rotation(), 30, 1e-3f);
    EXPECT_NE(Physics2D::OverlapPoint({5, 2}), nullptr);
}

// Where a collider's shape ends up for a given scale and parenting: probe points inside and outside.
struct ScaleCase {
    const char* name;
    Vec3 scale;
    bool child;    // the collider sits on a child at local (2, 0) of the body
    bool triangle; // a triangle pointing +x (mirroring shows) instead of a unit square
    // Offsets from the body's position along the world axes; the case's scale is not applied to
    // them.
    Vec2 inside, outside;
};

// The outside probes sit where a wrong transform would put the shape. In the last case the child
// lands at -2 and its triangle must point to -3, so (-2.5, 0.1) is inside; if only the position
// were mirrored, the triangle would reach from -2 to -1 and hold (-1.5, 0).
TEST_F(Bodies, ScaleAndChildrenShapeTheCollidersOfABody) {
    const ScaleCase cases[] = {
        {"uniform x2", {2, 2, 1}, false, false, {0.9f, 0.9f}, {1.1f, 0}},
        {"stretched", {3, 1, 1}, false, false, {1.4f, 0.4f}, {0, 0.6f}},
        {"mirrored", {-1, 1, 1}, false, true, {-0.5f, 0.1f}, {0.5f, 0.1f}},
        {"child", {1, 1, 1}, true, false, {2.4f, 0}, {0, 0}},
        {"child of mirrored body", {-1, 1, 1}, true, true, {-2.5f, 0.1f}, {-1.5f, 0}},
    };
    const std::vector<Vec2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const std::vector<Vec2> triangle{{0, -0.5f}, {1, 0}, {0, 0.5f}};
    float x = 0;
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so each gets its own place 20 units along.
        x += 20;
        GameObject* body = Object(c.name, {x, 0});
        body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        body->GetTransform().SetLocalScale(c.scale);
        GameObject* holder = body;
        if (c.child) {
            holder = Object("Child", {0, 0}, &body->GetTransform());
            // Object places by world position. This replaces it with a place in the parent's
            // frame, which a mirrored parent turns into x - 2.
            holder->GetTransform().SetLocalPosition({2, 0});
        }
        auto* poly = holder->AddComponent<PolygonCollider2D>();
        poly->SetPath(0, c.triangle ? triangle : square);
        EXPECT_EQ(poly->AttachedRigidbody(), body->GetComponent<Rigidbody2D>());
        EXPECT_TRUE(poly->OverlapPoint({x + c.inside.x, c.inside.y}));
        EXPECT_FALSE(poly->OverlapPoint({x + c.outside.x, c.outside.y}));
    }
}

TEST_F(Bodies, BodyTypeChangesAtAnyMoment) {
    Rigidbody2D* rb = Ball("Ball", {0, 5});
    Steps(10);
    rb->SetBodyType(RigidbodyType2D::Static);
    const float y = Pos(rb).y;
    Steps(10);
    // Compared exactly: a static body is not moved by the simulation, so the float must not change
    // at all.
    EXPECT_EQ(Pos(rb).y, y);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(Pos(rb).y, y - 0.1f);
    // A circle of radius 0.5 has an area of about 0.785, so a mass taken from the shape at density
    // 1 would fail here.
    EXPECT_FLOAT_EQ(rb->Mass(), 1) << "mass is the body's own, not the shape's area";
}

// No step runs between the changes and the checks: the attachment must be right as soon as
// SetEnabled returns, and the query must already see the new state.
TEST_F(Bodies, DisablingTheBodyLeavesItsCollidersAsStaticScenery) {
    Rigidbody2D* rb = Crate("Crate", {0, 0});
    Collider2D* box = rb->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    rb->SetEnabled(false);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    rb->SetEnabled(true);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    rb->GetGameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "an inactive object leaves the world";
}

} // namespace
