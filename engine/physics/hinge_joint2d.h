#pragma once
// HingeJoint2D: pins a point of its body (the anchor, in the object's local space) to the world, so the
// body only turns about it — a plank on a pivot, a swinging door. The pivot is where the anchor is in the
// world when the joint is made; an optional pair of limits bounds the turn, measured from the body's
// rotation at that moment, and an optional motor drives it. The object needs a Rigidbody2D; one is added
// on Awake if missing. A kinematic or static body stays where it is put: the joint acts once it is dynamic.
//
//   {"type": "HingeJoint2D", "anchor": [0, 0], "useLimits": true, "lowerAngle": -30, "upperAngle": 30}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine::physics {

class Simulation;
struct HingeRecord;

/// A revolute joint between the object's body and the world.
class HingeJoint2D final : public Component {
public:
    ~HingeJoint2D() override;

    /// The pivot in the object's local space.
    Vec2 Anchor() const { return anchor_; }
    /// Moves the pivot (the joint is rebuilt about the new point).
    void SetAnchor(Vec2 anchor);
    /// True when the turn is bounded by LowerAngle and UpperAngle.
    bool UseLimits() const { return useLimits_; }
    /// The lower bound of the turn in degrees.
    float LowerAngle() const { return lowerAngle_; }
    /// The upper bound of the turn in degrees.
    float UpperAngle() const { return upperAngle_; }
    /// Bounds the turn to [lower, upper] degrees from the rest rotation (swapped when given reversed).
    void SetLimits(float lower, float upper);
    /// Lets the body turn freely again.
    void ClearLimits();
    /// True while the motor drives the turn.
    bool UseMotor() const { return useMotor_; }
    /// Drives the turn at `degreesPerSecond` with at most `maxTorque` newton metres.
    void SetMotor(float degreesPerSecond, float maxTorque);
    /// Stops driving the turn.
    void ClearMotor();

    /// The pivot in world space (where the joint holds it once made).
    Vec2 WorldPivot() const;
    /// The turn from the rest rotation in degrees (0 while the joint is not made).
    float JointAngle() const;
    /// True while the joint exists in the physics world.
    bool IsConnected() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<HingeJoint2D>& f);

private:
    friend class physics::Simulation;
    void Apply();

    Vec2 anchor_;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 0;
    physics::HingeRecord* record_ = nullptr;
};

} // namespace engine::physics
