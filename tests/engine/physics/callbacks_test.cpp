/*
 * Drops balls and boxes onto colliders and checks which physics callbacks each side hears, how
 * often and in what order. A scene is built with the fixture's helpers, a ContactLog is added to
 * the objects of interest, and the fixed steps then run while the log turns callbacks into text
 * lines and keeps a copy of each collision that begins. Those records are compared with positions
 * that follow from the sizes of the shapes. A log has to be in place before the first contact,
 * because a contact's enter callback is not repeated.
 */
#include "physics_fixture.h"

using namespace engine;
using namespace engine::physics;
using test::ContactLog;
using test::PhysicsTest;

namespace {

using Callbacks = PhysicsTest;

TEST_F(Callbacks, ATriggerReportsEnterStayAndExitAndAppliesNoForce) {
    BoxCollider2D* zone = Ground({0, 0}, {4, 1}, "Zone");
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->GetGameObject()->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", {0, 3}, 0.25f);
    auto* ballLog = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(80);
    EXPECT_LT(Pos(ball).y, -2) << "the ball fell straight through";
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_GE(log->Count("TriggerStay"), 2);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_EQ(log->Count("CollisionEnter"), 0);
    }
    // The counts above say nothing about order: a stay delivered ahead of the enter would only
    // show up here.
    EXPECT_EQ(zoneLog->lines.front(), "TriggerEnter:Ball");
    EXPECT_EQ(ballLog->lines.front(), "TriggerEnter:Zone");
    EXPECT_EQ(ballLog->lines.back(), "TriggerExit:Zone");
    // Free fall from 3 m for 80 steps: no contact slowed it.
    EXPECT_NEAR(ball->Velocity().y, -9.81f * 80 * 0.02f, 0.05f);
}

// The ball's lowest point starts at y = 1.5 and the ground's top is at 0.5, so it falls 1 m and
// lands after about 23 steps at roughly 4.4 m/s. Both logs describe this one contact, and the
// ground's view must mirror the ball's: objects swapped, normal and relative velocity negated.
TEST_F(Callbacks, ACollisionIsSeenFromEachSideWithPointsNormalsAndVelocity) {
    BoxCollider2D* ground = Ground({0, 0}, {10, 1});
    auto* groundLog = ground->GetGameObject()->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", {0, 2});
    auto* ballLog = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(40);
    // Element 0 of both lists is read below, so the test stops here unless each side has exactly
    // one record.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision2D& b = ballLog->collisions[0];
    EXPECT_EQ(b.gameObject, ground->GetGameObject());
    EXPECT_EQ(b.collider, ground);
    EXPECT_EQ(b.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(b.rigidbody, nullptr) << "the ground is static scenery";
    EXPECT_EQ(b.otherRigidbody, ball);
    ASSERT_GE(b.contactCount, 1);
    EXPECT_NEAR(b.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(b.contacts[0].normal.y, 1, 1e-4f) << "normals point from what was hit towards the receiver";
    EXPECT_GT(b.relativeVelocity.y, 3) << "the ground moves up relative to the falling ball";

    const Collision2D& g = groundLog->collisions[0];
    EXPECT_EQ(g.gameObject, ball->GetGameObject());
    EXPECT_EQ(g.rigidbody, ball);
    EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-4f);
    EXPECT_NEAR(g.relativeVelocity.y, -b.relativeVelocity.y, 1e-4f);

    // Counted once the ball is at rest. The exact sum makes a skipped step fail just as a double
    // delivery would.
    const int stays = ballLog->Count("CollisionStay");
    Steps(10);
    EXPECT_EQ(ballLog->Count("CollisionStay"), stays + 10) << "stay comes every step while resting";
}

// The foot has a collider but no rigid body, so its contact acts on the parent's body and both
// objects must hear it. With the ground's top at 0.5 and a radius of 0.3, the foot's centre rests
// at 0.8.
TEST_F(Callbacks, TheBodysObjectHearsItsChildCollidersContacts) {
    Ground({0, 0}, {10, 1});
    GameObject* body = Object("Body", {0, 2});
    body->AddComponent<Rigidbody2D>();
    GameObject* foot = Object("Foot", {0, 0}, &body->GetTransform());
    // Object() places the foot in world space, so the local position is set afterwards to hang it
    // 0.5 below the body, at world y = 1.5.
    foot->GetTransform().SetLocalPosition({0, -0.5f});
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();
    Steps(50);
    EXPECT_EQ(bodyLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(footLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(footLog->collisions[0].otherCollider, foot->GetComponent<CircleCollider2D>());
    EXPECT_NEAR(foot->GetTransform().Position().y, 0.8f, 0.03f) << "the child collider holds the body up";
}

// What a callback may do to its own object while the physics layer is delivering.
struct Action {
    const char* name;
    std::function<void(GameObject*)> act;
    // Whether a Ref to the object still resolves after the steps.
    bool objectSurvives;
};

TEST_F(Callbacks, ABodyMayBeDestroyedDeactivatedOrRetypedInItsOwnCallback) {
    const Action actions[] = {
        {"Destroy", [](GameObject* go) { Destroy(go); }, false},
        {"DestroyImmediate", [](GameObject* go) { DestroyImmediate(go); }, false},
        {"SetActive(false)", [](GameObject* go) { go->SetActive(false); }, true},
        {"SetBodyType(Static)",
         [](GameObject* go) { go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static); }, true},
        {"Destroy the collider", [](GameObject* go) { Destroy(go->GetComponent<CircleCollider2D>()); }, true},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        BoxCollider2D* ground = Ground({0, 0}, {10, 1});
        auto* groundLog = ground->GetGameObject()->AddComponent<ContactLog>();
        Rigidbody2D* ball = Ball("Ball", {0, 2});
        // A second contact in the same step keeps delivery going after the destroyed one.
        Rigidbody2D* other = Ball("Other", {1.2f, 2});
        auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
        // The hook keeps a reference to the array element, which outlives the ball and its log.
        log->onCollisionEnter = [&a](ContactLog& self, const Collision2D&) { a.act(self.GetGameObject()); };
        // The ball and its log may be gone after the steps, so the outcome is read through this
        // Ref and the ground's log, not through the raw pointers.
        Ref<GameObject> ref(ball->GetGameObject());
        Steps(60);
        EXPECT_EQ(static_cast<bool>(ref), a.objectSurvives);
        EXPECT_EQ(groundLog->Count("CollisionEnter:Ball"), 1)
            << "the older collider (the ground) hears it first";
        EXPECT_EQ(groundLog->Count("CollisionEnter:Other"), 1) << "delivery went on after the action";
        EXPECT_NEAR(Pos(other).y, 1.0f, 0.03f);
        // All passes share one world, so these objects must go before the next pass builds its own
        // in the same places. The ball goes through the Ref because some actions have already
        // destroyed it.
        DestroyImmediate(ground->GetGameObject());
        DestroyImmediate(other->GetGameObject());
        if (ref) DestroyImmediate(ref.Get());
        world.Frame();
    }
}

TEST_F(Callbacks, AnIgnoredPairStopsCollidingFromTheNextStep) {
    BoxCollider2D* ground = Ground({0, 0}, {10, 1});
    // Centre at 1.0 with radius 0.5 puts the ball exactly on the ground's top, so contact begins
    // without a fall.
    Rigidbody2D* ball = Ball("Ball", {0, 1.0f});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(20);
    ASSERT_EQ(log->Count("CollisionEnter"), 1);
    ASSERT_NEAR(Pos(ball).y, 1.0f, 0.02f);
    Physics2D::IgnoreCollision(ground, ball->GetComponent<CircleCollider2D>());
    // Asked with the arguments swapped: the ignored pair has no order.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ball->GetComponent<CircleCollider2D>(), ground));
    // A single direct step, because the exit must come in this one and not merely soon.
    physics.Step(0.02f);
    EXPECT_EQ(log->lines.back(), "CollisionExit:Ground") << "the contact ended in the very next step";
    Steps(40);
    EXPECT_LT(Pos(ball).y, -1) << "it fell through the ground";
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
}

TEST_F(Callbacks, DisablingAColliderEndsItsContactsWithAnExit) {
    BoxCollider2D* ground = Ground({0, 0}, {10, 1});
    auto* groundLog = ground->GetGameObject()->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", {0, 1.0f});
    Steps(10);
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(groundLog->lines.back(), "CollisionExit:Ball");
    // Five more steps must add no line: the exit comes once and no stay follows it.
    const std::size_t n = groundLog->lines.size();
    Steps(5);
    EXPECT_EQ(groundLog->lines.size(), n);
}

TEST_F(Callbacks, SwitchingToTriggerTurnsTheContactIntoATriggerContact) {
    BoxCollider2D* ground = Ground({0, 0}, {10, 1});
    Rigidbody2D* ball = Ball("Ball", {0, 1.0f});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(10);
    ground->SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(log->Count("CollisionExit"), 1);
    EXPECT_EQ(log->Count("TriggerEnter"), 1);
    Steps(30);
    EXPECT_LT(Pos(ball).y, 0.5f) << "a trigger holds nothing up";
}

} // namespace

namespace {

TEST_F(Callbacks, ReplacingAPathEveryFrameKeepsTheContactsItStillHas) {
    auto* ground = Object("Ground", {0, 0})->AddComponent<PolygonCollider2D>();
    auto* edge = Object("Ledge", {6, 0})->AddComponent<EdgeCollider2D>();
    // A shallow valley with its lowest point at y = -0.2. A ball of radius 0.5 touching both
    // slopes has its centre near y = 0.3, which the bounds at the end allow for.
    edge->SetPoints(std::vector<Vec2>{{-2, 0}, {0, -0.2f}, {2, 0}});
    Rigidbody2D* ball = Ball("Ball", {0, 1});
    Rigidbody2D* other = Ball("Other", {6, 1});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    for (int frame = 0; frame < 90; ++frame) {
        // A flat top under the ball and a bottom that changes every frame: the pieces change, the top not.
        std::vector<Vec2> path;
        // The bottom runs left to right and the top comes back right to left, giving a
        // counter-clockwise outline of 34 points whose top stays at y = 0.
        for (int i = -8; i <= 8; ++i)
            path.push_back({i * 0.5f, -1 - 0.4f * std::fabs(std::sin(static_cast<float>(frame + i)))});
        for (int i = 8; i >= -8; --i)
            path.push_back({i * 0.5f, 0});
        ground->SetPath(0, path);
        world.Frame();
    }
    // A contact rebuilt along with the path would show up as extra enters and exits.
    EXPECT_EQ(log->Count("CollisionEnter"), 1);
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.05f);
    EXPECT_GT(Pos(other).y, 0.2f) << "the edge chain holds the other ball up";
    EXPECT_LT(Pos(other).y, 0.55f);
}

} // namespace
