// Values that Box2D asserts on (non-finite, out of range, negative damping) and shapes whose inertia
// rounds away: each is clamped or refused, the world keeps stepping and every body stays finite.

#include "physics_fixture.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using namespace engine::physics;
using test::PhysicsTest;

namespace {

// Not finite, so a plain isfinite test catches these two. The cases near 3e38 are finite, just
// under the float maximum of about 3.4e38, and need a range limit instead.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ExtremeCase {
    const char* name;
    std::function<void(Rigidbody2D&)> poke; // applied to a dynamic crate resting on the ground
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExtremeCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const ExtremeCase& c, std::ostream* out) {
    *out << c.name;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// PhysicsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ExtremeValues : public PhysicsTest, public ::testing::WithParamInterface<ExtremeCase> {};

// The second body is the control: it stands 6 m away from the crate, and its x may drift by at
// most 0.5 while the crate takes the bad value. The crate itself only has to stay finite, since
// where it ends up depends on the case.
TEST_P(ExtremeValues, AreClampedOrRefusedAndTheWorldKeepsStepping) {
    Ground({0, 0}, {20, 1});
    Rigidbody2D* crate = Crate("Crate", {0, 1.5f});
    Rigidbody2D* other = Ball("Other", {-6, 2});
    // Both bodies are already being simulated when the bad value arrives.
    Steps(2);
    GetParam().poke(*crate);
    Steps(30);
    EXPECT_TRUE(Finite(crate->Position())) << crate->Position().x << ", " << crate->Position().y;
    EXPECT_TRUE(Finite(crate->Velocity()));
    EXPECT_TRUE(std::isfinite(crate->Rotation()));
    EXPECT_TRUE(std::isfinite(crate->AngularVelocity()));
    // Checks the transform as well as the body, since a bad value could survive in either one.
    EXPECT_TRUE(Finite(Pos(crate)));
    EXPECT_TRUE(Finite(other->Position())) << "a body beside it is not disturbed";
    EXPECT_NEAR(other->Position().x, -6, 0.5f);
}

const ExtremeCase kCases[] = {
    {"TransformFarAway",
     [](Rigidbody2D& rb) {
         // Finite, but squaring it in a distance calculation overflows to infinity.
         rb.GetTransform().SetPosition({1e37f, 0});
     }},
    {"TransformInfinite",
     [](Rigidbody2D& rb) {
         rb.GetTransform().SetPosition({kInf, -kInf});
     }},
    {"TransformNaN",
     [](Rigidbody2D& rb) {
         rb.GetTransform().SetPosition({kNaN, 0});
     }},
    {"TransformRotationHuge", [](Rigidbody2D& rb) { rb.GetTransform().SetRotation(1e38f); }},
    {"TransformRotationInfinite", [](Rigidbody2D& rb) { rb.GetTransform().SetRotation(kInf); }},
    {"BodyPositionInfinite",
     [](Rigidbody2D& rb) {
         rb.SetPosition({kInf, 0});
     }},
    {"BodyRotationNaN", [](Rigidbody2D& rb) { rb.SetRotation(kNaN); }},
    {"VelocityInfinite",
     [](Rigidbody2D& rb) {
         rb.SetVelocity({kInf, 0});
     }},
    {"VelocityNaN",
     [](Rigidbody2D& rb) {
         rb.SetVelocity({0, kNaN});
     }},
    {"VelocityHuge",
     [](Rigidbody2D& rb) {
         rb.SetVelocity({3e38f, -3e38f});
     }},
    {"AngularVelocityInfinite", [](Rigidbody2D& rb) { rb.SetAngularVelocity(kInf); }},
    {"AngularVelocityHuge", [](Rigidbody2D& rb) { rb.SetAngularVelocity(3e38f); }},
    {"DragNegative",
     [](Rigidbody2D& rb) {
         rb.SetDrag(-1);
         rb.SetAngularDrag(-5);
     }},
    {"DragNaN",
     [](Rigidbody2D& rb) {
         // One setter gets NaN and the other infinity. NaN needs its own handling, because every
         // ordered comparison with it is false and a simple range check can let it through.
         rb.SetDrag(kNaN);
         rb.SetAngularDrag(kInf);
     }},
    {"GravityScaleNaN", [](Rigidbody2D& rb) { rb.SetGravityScale(kNaN); }},
    {"GravityScaleHuge", [](Rigidbody2D& rb) { rb.SetGravityScale(3e38f); }},
    {"ForceInfinite",
     [](Rigidbody2D& rb) {
         rb.AddForce({kInf, 0});
     }},
    {"ImpulseHuge",
     [](Rigidbody2D& rb) {
         rb.AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
     }},
    {"ForceAtInfinitePoint",
     [](Rigidbody2D& rb) {
         rb.AddForceAtPosition({1, 0}, {kInf, 0});
     }},
    {"ImpulseAtFarPoint",
     [](Rigidbody2D& rb) {
         // Each argument is finite, but the torque is their product, 1e30 * 1e30 = 1e60, which
         // overflows a float. Checking the arguments alone would not catch this.
         rb.AddForceAtPosition({1e30f, 0}, {0, 1e30f}, ForceMode2D::Impulse);
     }},
    {"TorqueInfinite", [](Rigidbody2D& rb) { rb.AddTorque(kInf); }},
    {"AngularImpulseHuge", [](Rigidbody2D& rb) { rb.AddTorque(-3e38f, ForceMode2D::Impulse); }},
    {"ReRegisteredWithBadState",
     [](Rigidbody2D& rb) {
         // The bad values are stored while the component is disabled and take effect together when
         // it is enabled again, so SetEnabled(true) has to come last.
         rb.SetEnabled(false);
         rb.SetDrag(-2);
         rb.SetAngularDrag(kNaN);
         rb.SetVelocity({kInf, kNaN});
         rb.SetAngularVelocity(-kInf);
         rb.GetTransform().SetPosition({kNaN, 1e38f});
         rb.GetTransform().SetRotation(kInf);
         rb.SetEnabled(true);
     }},
    {"HugeShapes",
     [](Rigidbody2D& rb) {
         // These colliders join the crate's own box, so the body keeps one ordinary shape beside
         // the bad ones.
         rb.GetGameObject()->AddComponent<CircleCollider2D>()->SetRadius(3e38f);
         rb.GetGameObject()->AddComponent<BoxCollider2D>()->SetSize({kInf, 1});
         rb.GetGameObject()->AddComponent<BoxCollider2D>()->SetOffset({kNaN, 0});
     }},
    {"ScaleInfinite",
     [](Rigidbody2D& rb) {
         rb.GetTransform().SetLocalScale({kInf, 1, 1});
     }},
    {"JointWithBadValues",
     [](Rigidbody2D& rb) {
         auto* joint = rb.GetGameObject()->AddComponent<TargetJoint2D>();
         joint->SetMaxForce(kInf);
         joint->SetFrequency(3e38f);
         joint->SetDampingRatio(kNaN);
         joint->SetTarget({kInf, kNaN});
     }},
    {"JointWithNegativeForceAndFarAnchor",
     [](Rigidbody2D& rb) {
         auto* joint = rb.GetGameObject()->AddComponent<TargetJoint2D>();
         joint->SetMaxForce(-10);
         joint->SetAnchor({1e38f, 0});
     }},
};

// The case name becomes part of the test name, so names in kCases must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, ExtremeValues, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Moment of inertia about a distant origin swamps that of a tiny shape. For unit mass, the circle
// has 0.002² / 2 = 0.000002 about its own centre and 10² = 100 from the offset; in float the sum
// is just 100, so subtracting the offset part again leaves zero. The offsets put the shapes at x =
// 0 and x = 5, both above the ground.
TEST_F(PhysicsTest, ABodyWhoseOnlyShapeIsTinyAndFarFromItsOriginFalls) {
    Ground({0, 0}, {80, 1});
    GameObject* boxed = Object("TinyBox", {-30, 3});
    auto* boxBody = boxed->AddComponent<Rigidbody2D>();
    auto* box = boxed->AddComponent<BoxCollider2D>();
    box->SetSize({0.02f, 0.02f});
    box->SetOffset({30, 0});
    GameObject* ringed = Object("TinyCircle", {-5, 3});
    auto* circleBody = ringed->AddComponent<Rigidbody2D>();
    auto* circle = ringed->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.002f);
    circle->SetOffset({10, 0});
    Steps(60);
    for (Rigidbody2D* rb : {boxBody, circleBody}) {
        // Both start at y = 3, so a body that is stuck in place fails here.
        EXPECT_LT(rb->Position().y, 2.5f) << rb->GetGameObject()->Name() << " falls";
        EXPECT_TRUE(Finite(rb->Position()));
    }
    // Confirms that the small shapes were really created and not dropped for their size.
    EXPECT_EQ(box->ShapeCount(), 1);
    EXPECT_EQ(circle->ShapeCount(), 1);
}

} // namespace
