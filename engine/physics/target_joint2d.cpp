/*
 * Connects the target joint component to the physics simulation. Enabling registers it with the
 * active simulation, and disabling or destroying it removes the record again. Setters store plain
 * values: force, frequency and damping are read by the simulation on each step, a new target goes
 * straight to a live joint, and a new anchor asks for a rebuild.
 */
#include "engine/physics/target_joint2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/detail/checked_values.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics {

TargetJoint2D::~TargetJoint2D() {
    if (record_) record_->sim->Unregister(*this);
}

void TargetJoint2D::Awake() {
    if (!GetComponent<Rigidbody2D>()) GetGameObject()->AddComponent<Rigidbody2D>();
}

void TargetJoint2D::OnEnable() {
    // Without an active simulation the joint stays unregistered, and record_ remains null.
    if (auto* sim = physics::Simulation::Active()) sim->Register(*this);
}

void TargetJoint2D::OnDisable() {
    if (record_) record_->sim->Unregister(*this);
}

void TargetJoint2D::SetTarget(Vec2 target) {
    target_ = target;
    // An explicit target must survive the first build, which would otherwise replace it with the
    // anchor's position.
    autoConfigureTarget_ = false;
    if (record_ && record_->b2joint)
        record_->b2joint->SetTarget(physics::CheckedPosition(target, record_->b2joint->GetTarget()));
}

void TargetJoint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    if (record_) record_->needsBuild = true;
}

void TargetJoint2D::SetMaxForce(float force) {
    maxForce_ = force;
}

void TargetJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
}

void TargetJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
}

void TargetJoint2D::DescribeFields(FieldList<TargetJoint2D>& f) {
    f("anchor", &TargetJoint2D::anchor_)("target", &TargetJoint2D::target_)(
        "maxForce", &TargetJoint2D::maxForce_)("frequency", &TargetJoint2D::frequency_)(
        "dampingRatio", &TargetJoint2D::dampingRatio_)("autoConfigureTarget",
                                                       &TargetJoint2D::autoConfigureTarget_);
}

} // namespace engine::physics
