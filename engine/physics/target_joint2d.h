#pragma once
// TargetJoint2D: a spring that pulls a point of its body (the anchor, in the object's local space) towards
// a world target, with a force limit — the joint a dragged pen or a dangling item hangs on. Solid
// colliders still stop the body. The object needs a dynamic Rigidbody2D; one is added on Awake if missing.
// With autoConfigureTarget, the target starts at the anchor's world position.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine::physics {

class Simulation;
struct JointRecord;

/// A spring joint towards a world point (Box2D's mouse joint).
class TargetJoint2D final : public Component {
public:
    ~TargetJoint2D() override;

    /// The world point the anchor is pulled to.
    Vec2 Target() const { return target_; }
    /// Moves the target (wakes the body).
    void SetTarget(Vec2 target);
    /// The pulled point in the object's local space.
    Vec2 Anchor() const { return anchor_; }
    /// Sets the pulled point (the joint is rebuilt).
    void SetAnchor(Vec2 anchor);
    /// The largest force the joint applies, in newtons.
    float MaxForce() const { return maxForce_; }
    /// Sets the force limit.
    void SetMaxForce(float force);
    /// Spring frequency in hertz.
    float Frequency() const { return frequency_; }
    /// Sets the spring frequency.
    void SetFrequency(float hertz);
    /// Damping ratio (1 = critical).
    float DampingRatio() const { return dampingRatio_; }
    /// Sets the damping ratio.
    void SetDampingRatio(float ratio);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<TargetJoint2D>& f);

private:
    friend class physics::Simulation;

    Vec2 anchor_;
    Vec2 target_;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
    bool autoConfigureTarget_ = true;
    physics::JointRecord* record_ = nullptr;
};

} // namespace engine::physics
