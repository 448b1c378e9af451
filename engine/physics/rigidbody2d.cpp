/*
 * Holds a body's settings in the component's own fields and mirrors them into a live b2Body while
 * one exists. Setters store the value and then, if record_ is set, pass it on to Box2D; velocity
 * and pose getters prefer the live body and otherwise use the stored velocity or the transform.
 * Simulation::Register sets record_ when the component is enabled, and Unregister clears it on
 * disable or destruction. Forces, waking and sleeping have no stored form, so those calls do
 * nothing without a body.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/checked_values.h"
#include "engine/physics/detail/simulation.h"

#include <cmath>

namespace engine::physics {
namespace {

b2BodyType ToB2Type(RigidbodyType2D type) {
    return type == RigidbodyType2D::Static      ? b2_staticBody
           : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                : b2_dynamicBody;
}

} // namespace

// After OnDisable record_ is already null and nothing happens; otherwise the simulation would be
// left with a record pointing at a dead component.
Rigidbody2D::~Rigidbody2D() {
    if (record_) record_->sim->Unregister(*this);
}

void Rigidbody2D::OnEnable() {
    if (auto* sim = physics::Simulation::Active()) sim->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (record_) record_->sim->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!record_) return;
    b2Body* body = record_->body;
    // Comes before the two calls below, since both read the type from the Box2D body rather than
    // from bodyType_.
    body->SetType(ToB2Type(type));
    // Constraints only hold dynamic bodies; a static or kinematic body keeps no frozen state.
    record_->sim->ApplyConstraints(*record_);
    // SetType makes Box2D recompute the mass from the shapes, and ApplyConstraints restores it
    // only when the fixed-rotation flag flips, so the chosen mass is applied again here.
    record_->sim->ApplyMass(*record_);
    if (type != RigidbodyType2D::Static) body->SetAwake(true);
}

Vec2 Rigidbody2D::Velocity() const {
    // Collisions and joints change the live velocity, so velocity_ may be out of date while a body
    // exists; Unregister refreshes it.
    return record_ ? physics::FromB2(record_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (record_)
        record_->body->SetLinearVelocity(physics::Bounded(physics::ToB2(velocity), physics::kMaxSpeed));
}

float Rigidbody2D::AngularVelocity() const {
    return record_ ? physics::ToDegrees(record_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (record_)
        record_->body->SetAngularVelocity(
            physics::Bounded(physics::ToRadians(degreesPerSecond), physics::kMaxSpeed));
}

void Rigidbody2D::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every ordered comparison, is refused along
    // with zero and negatives; infinity needs the second test.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody2D on '", GetGameObject()->Name(), "': mass ", mass, " refused; it stays ",
                     mass_);
        return;
    }
    mass_ = mass;
    if (record_) record_->sim->ApplyMass(*record_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (record_) record_->body->SetGravityScale(physics::Bounded(scale, physics::kMaxGravityScale, 1));
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (record_) record_->body->SetLinearDamping(physics::CheckedDamping(drag));
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (record_) record_->body->SetAngularDamping(physics::CheckedDamping(drag));
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (record_) record_->sim->ApplyConstraints(*record_);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (record_)
        record_->body->SetBullet(record_->sim->BulletsForContinuousBodies() &&
                                 mode == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::Position() const {
    return record_ ? physics::FromB2(record_->body->GetPosition()) : Vec2(GetTransform().Position());
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Transform& tr = GetTransform();
    tr.SetPosition({position.x, position.y, tr.Position().z});
    if (!record_) return;
    const b2Vec2 p = physics::CheckedPosition(position, record_->body->GetPosition());
    record_->body->SetTransform(p, record_->body->GetAngle());
    // Moves the hold point along with the body; otherwise HoldFrozenAxes would pull a frozen axis
    // back to the old position.
    record_->held = p;
    // Read after the transform was written, so SyncBody finds an equal stamp and does not take
    // this for another move.
    record_->stamp = tr.WorldStamp();
}

float Rigidbody2D::Rotation() const {
    return record_ ? physics::ToDegrees(record_->body->GetAngle()) : GetTransform().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& tr = GetTransform();
    tr.SetRotation(degrees);
    if (!record_) return;
    const float angle = physics::CheckedAngle(physics::ToRadians(degrees), record_->body->GetAngle());
    record_->body->SetTransform(record_->body->GetPosition(), angle);
    record_->heldAngle = angle;
    record_->stamp = tr.WorldStamp();
}

// A force builds up in Box2D and acts through the whole fixed step, while an impulse changes the
// velocity at once. On a 1 kg body, an impulse of 2 adds 2 m/s; a force of 2 over a 0.02 s step
// adds 0.04 m/s. The true argument wakes a sleeping body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!record_) return;
    const b2Vec2 f = physics::CheckedForce(force);
    if (mode == ForceMode2D::Impulse)
        record_->body->ApplyLinearImpulseToCenter(f, true);
    else
        record_->body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (!record_) return;
    const b2Vec2 f = physics::CheckedForce(force),
                 at = physics::CheckedPosition(point, record_->body->GetWorldCenter());
    if (mode == ForceMode2D::Impulse)
        record_->body->ApplyLinearImpulse(f, at, true);
    else
        record_->body->ApplyForce(f, at, true);
}

// With rotation frozen the body has zero inverse inertia in Box2D, so neither mode turns it.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!record_) return;
    if (mode == ForceMode2D::Impulse)
        record_->body->ApplyAngularImpulse(physics::CheckedForce(torque), true);
    else
        record_->body->ApplyTorque(physics::CheckedForce(torque), true);
}

void Rigidbody2D::WakeUp() {
    if (record_) record_->body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (record_) record_->body->SetAwake(false);
}

bool Rigidbody2D::IsAwake() const {
    return record_ && record_->body->IsAwake();
}

// The stored velocities are not listed here, so only the settings are described.
void Rigidbody2D::DescribeFields(FieldList<Rigidbody2D>& f) {
    f("bodyType", &Rigidbody2D::bodyType_)("mass", &Rigidbody2D::mass_)(
        "gravityScale", &Rigidbody2D::gravityScale_)("drag", &Rigidbody2D::drag_)("angularDrag",
                                                                                  &Rigidbody2D::angularDrag_)(
        "constraints", &Rigidbody2D::constraints_)("collisionDetection", &Rigidbody2D::collisionDetection_);
}

} // namespace engine::physics
