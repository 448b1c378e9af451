/*
 * Keeps a hinge's settings in the component and turns them into a Box2D revolute joint between the
 * simulation's ground body and the object's body. Register creates a record owned by hinges_; the
 * component holds only a raw pointer to it, null while unregistered. Limit and motor setters store
 * their values and pass them to a live joint through ApplyHinge, while a new anchor only marks the
 * record until BuildHinges remakes the joint. When the body or the Box2D joint goes away, the
 * record stays and is marked for another build.
 */
#include "engine/physics/hinge_joint2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/detail/checked_values.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

namespace engine::physics {

HingeJoint2D::~HingeJoint2D() {
    // Unregister nulls record_, so nothing is left to do here if OnDisable already ran.
    if (record_) record_->sim->Unregister(*this);
}

void HingeJoint2D::Awake() {
    if (!GetComponent<Rigidbody2D>()) GetGameObject()->AddComponent<Rigidbody2D>();
}

void HingeJoint2D::OnEnable() {
    if (auto* sim = physics::Simulation::Active()) sim->Register(*this);
}

void HingeJoint2D::OnDisable() {
    if (record_) record_->sim->Unregister(*this);
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    // The old joint keeps holding the old pivot until BuildHinges runs. The rebuild also takes the
    // body's rotation at that time as the new zero for limits and JointAngle.
    if (record_) record_->needsBuild = true;
}

void HingeJoint2D::SetLimits(float lower, float upper) {
    useLimits_ = true;
    lowerAngle_ = std::min(lower, upper);
    upperAngle_ = std::max(lower, upper);
    Apply();
}

void HingeJoint2D::ClearLimits() {
    useLimits_ = false;
    Apply();
}

void HingeJoint2D::SetMotor(float degreesPerSecond, float maxTorque) {
    useMotor_ = true;
    motorSpeed_ = degreesPerSecond;
    maxMotorTorque_ = maxTorque;
    Apply();
}

void HingeJoint2D::ClearMotor() {
    useMotor_ = false;
    Apply();
}

void HingeJoint2D::Apply() {
    if (record_) record_->sim->ApplyHinge(*record_);
}

Vec2 HingeJoint2D::WorldPivot() const {
    if (record_ && record_->b2joint) return FromB2(record_->b2joint->GetAnchorA());
    return GetTransform().TransformPoint(anchor_);
}

float HingeJoint2D::JointAngle() const {
    return record_ && record_->b2joint ? ToDegrees(record_->b2joint->GetJointAngle()) : 0.0f;
}

bool HingeJoint2D::IsConnected() const {
    return record_ && record_->b2joint;
}

void HingeJoint2D::DescribeFields(FieldList<HingeJoint2D>& f) {
    f("anchor", &HingeJoint2D::anchor_)("useLimits", &HingeJoint2D::useLimits_)("lowerAngle",
                                                                                &HingeJoint2D::lowerAngle_)(
        "upperAngle", &HingeJoint2D::upperAngle_)("useMotor", &HingeJoint2D::useMotor_)(
        "motorSpeed", &HingeJoint2D::motorSpeed_)("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
}

// ---- the simulation's side ----

void Simulation::Register(HingeJoint2D& joint) {
    if (joint.record_) return;
    auto record = std::make_unique<HingeRecord>();
    record->sim = this;
    record->joint = &joint;
    record->index = hinges_.size();
    joint.record_ = record.get();
    hinges_.push_back(std::move(record));
}

void Simulation::Unregister(HingeJoint2D& joint) {
    HingeRecord* record = joint.record_;
    if (!record) return;
    if (record->b2joint) world_.DestroyJoint(record->b2joint);
    joint.record_ = nullptr;
    const std::size_t i = record->index;
    if (i >= hinges_.size() || hinges_[i].get() != record) return;
    // Fills the gap with the last record and renumbers it, so removal needs no shifting: with
    // three hinges, removing index 0 puts the former index 2 in slot 0. The last record itself is
    // just popped, which avoids moving it onto itself.
    if (i + 1 != hinges_.size()) {
        hinges_[i] = std::move(hinges_.back());
        hinges_[i]->index = i;
    }
    hinges_.pop_back();
}

void Simulation::BuildHinges() {
    for (auto& h : hinges_) {
        if (!h->needsBuild) continue;
        HingeJoint2D& joint = *h->joint;
        BodyRecord* body = nullptr;
        for (Rigidbody2D* rb : joint.GetGameObject()->GetComponents<Rigidbody2D>())
            if (rb->record_) body = rb->record_;
        if (!body) continue; // made once the body registers
        if (h->b2joint) world_.DestroyJoint(h->b2joint);
        // Cleared only once a registered body is found, so a hinge without one is tried again on
        // the next call.
        h->needsBuild = false;
        b2RevoluteJointDef def;
        def.Initialize(
            Ground(), body->body,
            CheckedPosition(joint.GetTransform().TransformPoint(joint.anchor_), body->body->GetPosition()));
        h->b2joint = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
        h->body = body;
        ApplyHinge(*h);
    }
}

void Simulation::ApplyHinge(HingeRecord& h) {
    if (!h.b2joint) return;
    const HingeJoint2D& joint = *h.joint;
    const float lower = CheckedAngle(ToRadians(joint.lowerAngle_));
    const float upper = CheckedAngle(ToRadians(joint.upperAngle_));
    // Ordered again because values set through DescribeFields bypass SetLimits, and Box2D requires
    // lower <= upper: 30 and -30 become -30 and 30.
    h.b2joint->SetLimits(std::min(lower, upper), std::max(lower, upper));
    h.b2joint->EnableLimit(joint.useLimits_);
    h.b2joint->SetMotorSpeed(Bounded(ToRadians(joint.motorSpeed_), kMaxSpeed));
    h.b2joint->SetMaxMotorTorque(std::max(CheckedForce(joint.maxMotorTorque_), 0.0f));
    h.b2joint->EnableMotor(joint.useMotor_);
    // A sleeping body would not respond to the new limits or motor.
    h.body->body->SetAwake(true);
}

void Simulation::DropHingesOf(const BodyRecord* body) {
    for (auto& h : hinges_)
        if (h->body == body) {
            if (h->b2joint) world_.DestroyJoint(h->b2joint);
            h->b2joint = nullptr;
            h->body = nullptr;
            h->needsBuild = true;
        }
}

// Nulls the components' pointers before the records are freed, so a later OnDisable or destructor
// does not follow a dangling one.
void Simulation::ForgetHinges() {
    for (auto& h : hinges_)
        h->joint->record_ = nullptr;
    hinges_.clear();
}

// Clears the pointer without calling DestroyJoint, unlike DropHingesOf; a stale pointer would be
// destroyed again by Unregister or BuildHinges.
void Simulation::HingeGone(b2Joint* joint) {
    for (auto& h : hinges_)
        if (h->b2joint == joint) {
            h->b2joint = nullptr;
            h->body = nullptr;
            h->needsBuild = true;
        }
}

} // namespace engine::physics
