#pragma once
// Rigidbody2D: makes its object a physics body. Every enabled collider on the object and on its children
// (down to the next Rigidbody2D) is part of the body; the body moves the transform after each physics
// step, and moving the transform from code moves (teleports) the body before the next one.
//
//   auto* rb = go->AddComponent<engine::physics::Rigidbody2D>();
//   rb->SetVelocity({0, 3});
//   rb->SetBodyType(engine::physics::RigidbodyType2D::Static);
//
// Angles and angular velocities are in degrees. Mass is set directly (it does not follow the shapes'
// areas); inertia follows the shapes, scaled to that mass. Constraints hold only while the body is
// dynamic; a frozen body still collides and is held where it was when frozen (or last moved from code).
// Without an installed PhysicsSystem the values are kept and applied when one exists.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine::physics {

class Simulation;
struct BodyRecord;

/// How a body moves.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Axes a dynamic body is held on (bit flags).
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
/// True when every bit of `flag` is set in `set`.
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// How AddForce applies its vector.
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Discrete collision, or continuous: a Box2D bullet where the world's PhysicsDef asks for bullets; the
/// game's sub-steps already keep fast bodies out of thin shapes, so there it changes nothing.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

/// A 2D rigid body.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    /// Dynamic, kinematic or static.
    RigidbodyType2D BodyType() const { return bodyType_; }
    /// Changes the body type at once (safe inside collision callbacks).
    void SetBodyType(RigidbodyType2D type);
    /// True for a kinematic body.
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

    /// Linear velocity in metres per second.
    Vec2 Velocity() const;
    /// Sets the linear velocity.
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second (counter-clockwise).
    float AngularVelocity() const;
    /// Sets the angular velocity in degrees per second.
    void SetAngularVelocity(float degreesPerSecond);

    /// Mass in kilograms.
    float Mass() const { return mass_; }
    /// Sets the mass (values <= 0 are refused with a warning).
    void SetMass(float mass);
    /// Multiplier of the world's gravity for this body.
    float GravityScale() const { return gravityScale_; }
    /// Sets the gravity multiplier.
    void SetGravityScale(float scale);
    /// Linear drag (Box2D linear damping).
    float Drag() const { return drag_; }
    /// Sets the linear drag.
    void SetDrag(float drag);
    /// Angular drag (Box2D angular damping).
    float AngularDrag() const { return angularDrag_; }
    /// Sets the angular drag.
    void SetAngularDrag(float drag);

    /// The frozen axes.
    RigidbodyConstraints2D Constraints() const { return constraints_; }
    /// Freezes axes; the body is held at its current position and rotation. None restores motion.
    void SetConstraints(RigidbodyConstraints2D constraints);
    /// Discrete or continuous collision detection.
    CollisionDetectionMode2D CollisionDetection() const { return collisionDetection_; }
    /// Sets the collision detection mode.
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    /// The body's world position (the object's position once the step wrote it back).
    Vec2 Position() const;
    /// Teleports body and transform.
    void SetPosition(Vec2 position);
    /// The body's world rotation in degrees.
    float Rotation() const;
    /// Teleports body and transform to a rotation in degrees.
    void SetRotation(float degrees);

    /// Adds a force (per second) or an impulse at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Adds a force or an impulse at a world point.
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);
    /// Adds a torque (or an angular impulse), in newton metres.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Wakes the body so that it simulates from the next step.
    void WakeUp();
    /// Puts the body to sleep until something touches it.
    void Sleep();
    /// True while the body is awake.
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<Rigidbody2D>& f);

private:
    friend class physics::Simulation;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_;             // kept while no Box2D body exists
    float angularVelocity_ = 0; // degrees per second, likewise
    physics::BodyRecord* record_ = nullptr;
};

} // namespace engine::physics
