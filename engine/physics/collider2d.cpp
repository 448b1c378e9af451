/*
 * Passes a collider's lifetime and settings on to the simulation through record_; with a null
 * record_, setters only store their value and queries answer null, 0 or false. Setters mark the
 * record dirty instead of rebuilding shapes at once, and queries on shapes or the attached body
 * flush a queued record first.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::physics {

Collider2D::~Collider2D() {
    if (record_) {
        // Copied first, because record_ is not relied on once Unregister has run.
        physics::Simulation* sim = record_->sim;
        sim->Unregister(*this);
        sim->ForgetIgnores(this);
    } else if (auto* sim = physics::Simulation::Active()) {
        sim->ForgetIgnores(this);
    }
}

void Collider2D::OnEnable() {
    if (auto* sim = physics::Simulation::Active()) sim->Register(*this);
}

void Collider2D::OnDisable() {
    if (record_) record_->sim->Unregister(*this);
}

void Collider2D::ShapeChanged() {
    if (record_) record_->sim->MarkDirty(*record_, false);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again causes no rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (!record_) return nullptr;
    if (record_->queued) record_->sim->Flush();
    return record_->attached ? record_->attached->rb : nullptr;
}

int Collider2D::ShapeCount() const {
    if (!record_) return 0;
    if (record_->queued) record_->sim->Flush();
    return static_cast<int>(record_->fixtures.size());
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!record_) return false;
    if (record_->queued) record_->sim->Flush();
    for (b2Fixture* f : record_->fixtures)
        if (f->TestPoint(physics::ToB2(point))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    // No flush here: the answer comes from contacts already recorded, so a pending change does not
    // show yet.
    return record_ && other && record_->sim->IsTouching(this, other);
}

} // namespace engine::physics
