/*
 * Connects physics components to a Box2D world and advances that world. Registering creates a
 * heap-allocated record that the component points to, while fixtures and target joints are built
 * later, in Flush. Step copies moved transforms into bodies, flushes pending work, runs the
 * sub-steps, writes poses back to the transforms and delivers the collected events last. Transform
 * stamps tell a move made from code from one the simulation wrote itself. A record's address stays
 * fixed until its component is unregistered or DetachAll runs, which lets Box2D user data and the
 * work queues hold raw pointers to it.
 */
#include "engine/physics/detail/simulation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/checked_values.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine::physics {
namespace {

constexpr std::chrono::milliseconds kStepBudget{250};

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Removes `item` from a vector of records that keep their own index.
template <class T> void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    // The last record fills the gap, so order is not kept: removing B from [A, B, C] gives [A, C],
    // and C's index changes from 2 to 1. The removed record is destroyed, so callers do this last.
    const std::size_t i = item->index;
    if (i >= list.size() || list[i].get() != item) return;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// The tolerance is absolute for small values and relative for large ones: 0.00001 up to a
// magnitude of 1, but 0.01 at 1000. NaN is near nothing.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// The area of a polygon as b2PolygonShape::ComputeMass measures it, which asserts it is above b2_epsilon.
float FanArea(const b2PolygonShape& p) {
    // Sums signed triangles that share the first vertex, which is positive for counter-clockwise
    // order. A unit square starting at (0,0) gives 0 + 0.5 + 0.5 + 0 = 1.
    float area = 0;
    const b2Vec2 s = p.m_vertices[0];
    for (int i = 0; i < p.m_count; ++i)
        area += 0.5f *
                b2Cross(p.m_vertices[i] - s, (i + 1 < p.m_count ? p.m_vertices[i + 1] : p.m_vertices[0]) - s);
    return area;
}

// A shape's mass at unit density, as Box2D computes it; nothing for a polygon Box2D would assert on.
void UnitMass(const b2Shape& shape, b2MassData& out) {
    // Cleared first, so a refused polygon counts as massless in the sums. The area test is negated
    // so that a NaN area is refused too.
    out = {};
    if (shape.GetType() == b2Shape::e_polygon &&
        (static_cast<const b2PolygonShape&>(shape).m_count < 3 ||
         !(FanArea(static_cast<const b2PolygonShape&>(shape)) > b2_epsilon)))
        return;
    shape.ComputeMass(&out, 1.0f);
}

// A shape's mass at unit density with its inertia about its own centroid (`center` stays where it is).
void CentroidalMass(const b2Shape& shape, b2MassData& out) {
    // Measures a copy of the shape moved to the origin, so a small inertia is not lost next to a
    // large mass-times-distance-squared term. Types other than circle and polygon keep zero mass.
    out = {};
    if (shape.GetType() == b2Shape::e_circle) {
        b2CircleShape local = static_cast<const b2CircleShape&>(shape);
        local.m_p.SetZero();
        UnitMass(local, out);
        out.center = static_cast<const b2CircleShape&>(shape).m_p;
    } else if (shape.GetType() == b2Shape::e_polygon) {
        b2PolygonShape local = static_cast<const b2PolygonShape&>(shape);
        for (int i = 0; i < local.m_count; ++i)
            local.m_vertices[i] -= local.m_centroid;
        local.m_centroid.SetZero();
        UnitMass(local, out);
        // After the shift the measured centre is close to zero; adding the original centroid puts
        // it back in body coordinates.
        out.center += static_cast<const b2PolygonShape&>(shape).m_centroid;
    }
}

bool SameMatrix(const Affine2& m, const Affine2& n) {
    return Near(m.a, n.a) && Near(m.b, n.b) && Near(m.c, n.c) && Near(m.d, n.d) && Near(m.tx, n.tx) &&
           Near(m.ty, n.ty);
}

// The mass, centre and inertia (about the body origin) of a body's shapes at unit density: what
// b2Body::ResetMassData computes, in the same order so results match it bit for bit, but without its
// assertion. When the centred inertia rounds away (a tiny shape far from the origin) it is summed
// again about each shape's own centroid, which keeps it positive.
void ShapeMass(const b2Body& body, b2MassData& out) {
    float mass = 0, inertia = 0;
    b2Vec2 centre(0, 0);
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        UnitMass(*f->GetShape(), md);
        mass += md.mass;
        centre += md.mass * md.center;
        inertia += md.I;
    }
    if (mass > 0) centre *= 1.0f / mass;
    if (inertia > 0 && !body.IsFixedRotation()) {
        // Parallel axis theorem: moves the inertia from the body origin to the common centre. A
        // mass of 2 whose centre is 3 away carries an extra 2 * 9 = 18, which is removed here.
        inertia -= mass * b2Dot(centre, centre);
        if (!(inertia > 0)) {
            inertia = 0;
            for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
                b2MassData md;
                CentroidalMass(*f->GetShape(), md);
                // Each shape adds its own inertia plus mass times squared distance to the common
                // centre. Nothing is subtracted, so rounding cannot cancel the sum.
                inertia += md.I + md.mass * b2DistanceSquared(md.center, centre);
            }
        }
    } else {
        inertia = 0;
    }
    out.mass = mass;
    out.center = centre;
    // Back to the body origin, which is the reference point b2MassData uses. With fixed rotation
    // only the offset term is left, and ApplyMass subtracts it again.
    out.I = inertia + mass * b2Dot(centre, centre);
}

} // namespace

Simulation* Simulation::Active() {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system ? &system->GetSimulation() : nullptr;
}

ColliderRecord* Simulation::RecordOf(const Collider2D& collider) {
    return collider.record_;
}
BodyRecord* Simulation::RecordOf(const Rigidbody2D& rb) {
    return rb.record_;
}

Simulation::Simulation(const PhysicsDef& def) : world_(Bounded(ToB2(def.gravity), kMaxSpeed)), def_(def) {
    // Filled before the optional LoadLayerMatrix call, so a layer that call leaves alone keeps all
    // its bits set.
    layerMasks_.fill(0xFFFFFFFFu);
    // Step divides by this count, so zero or a negative value becomes one.
    def_.subSteps = std::max(def_.subSteps, 1);
    world_.SetContinuousPhysics(def_.continuous);
    // Forces added once per fixed step must push through every sub-step; Step clears them after the last.
    world_.SetAutoClearForces(false);
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetDestructionListener(this);
    if (def.loadLayerMatrix) LoadLayerMatrix();
}

Simulation::~Simulation() {
    DetachAll();
}

// Components can outlive the simulation, so their record_ pointers are cleared before the records
// are freed. Their destructors then find null and do not call back into it.
void Simulation::DetachAll() {
    for (auto& b : bodies_)
        b->rb->record_ = nullptr;
    for (auto& c : colliders_)
        c->collider->record_ = nullptr;
    for (auto& j : joints_)
        j->joint->record_ = nullptr;
    ForgetHinges();
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    dirty_.clear();
    massDirty_.clear();
    pairs_.clear();
    pairIndex_.clear();
    pendingExits_.clear();
    ignored_.clear();
}

// Created on first use. A default b2BodyDef is static, which gives mouse joints a fixed body for
// their other end.
b2Body* Simulation::Ground() {
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

// ---- bodies ----

void Simulation::Register(Rigidbody2D& rb) {
    if (rb.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->sim = this;
    record->rb = &rb;
    // Matches the slot push_back fills below; SwapRemove relies on it.
    record->index = bodies_.size();
    Transform& tr = rb.GetTransform();
    const Vec3 p = tr.Position();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType_);
    def.position = CheckedPosition(p);
    def.angle = CheckedAngle(ToRadians(tr.Rotation()));
    def.linearVelocity = Bounded(physics::ToB2(rb.velocity_), kMaxSpeed);
    def.angularVelocity = Bounded(ToRadians(rb.angularVelocity_), kMaxSpeed);
    def.gravityScale = Bounded(rb.gravityScale_, kMaxGravityScale, 1);
    def.linearDamping = CheckedDamping(rb.drag_);
    def.angularDamping = CheckedDamping(rb.angularDrag_);
    def.bullet =
        BulletsForContinuousBodies() && rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.fixedRotation = HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezeRotation);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
    record->body = world_.CreateBody(&def);
    // The pose was just copied, so the next SyncBody has nothing to do unless the transform
    // changes again.
    record->stamp = tr.WorldStamp();
    record->held = def.position;
    record->heldAngle = def.angle;
    BodyRecord* raw = record.get();
    rb.record_ = raw;
    bodies_.push_back(std::move(record));
    // Colliders on this object and below now belong to this body.
    for (Collider2D* c : rb.GetGameObject()->GetComponentsInChildren<Collider2D>())
        if (c->record_) MarkDirty(*c->record_, true);
    // BuildJoint gives up when it finds no registered body, so joints without a Box2D joint get
    // another try now that there is a new one.
    for (auto& j : joints_)
        if (!j->b2joint) j->needsBuild = true;
    // The mass waits for Flush, when the colliders marked above have their fixtures on this body.
    // Flag and queue entry are set together, so DestroyFixtures does not queue the body twice.
    raw->massDirty = true;
    massDirty_.push_back(raw);
}

void Simulation::Unregister(Rigidbody2D& rb) {
    BodyRecord* record = rb.record_;
    if (!record) return;
    // Saved so that enabling the component again starts the new body with the same motion.
    rb.velocity_ = FromB2(record->body->GetLinearVelocity());
    rb.angularVelocity_ = ToDegrees(record->body->GetAngularVelocity());
    for (ColliderRecord* c : std::vector<ColliderRecord*>(record->colliders)) {
        // Must run while attached is still set, because DestroyFixtures finds the Box2D body
        // through it. The collider is then queued to look for another owner at the next Flush.
        DestroyFixtures(*c);
        c->attached = nullptr;
        MarkDirty(*c, true);
    }
    record->colliders.clear();
    for (auto& j : joints_)
        if (j->body == record) {
            DestroyJoint(*j);
            j->needsBuild = true;
        }
    // Follows the collider loop because DestroyFixtures may have queued this record again; a
    // leftover entry would have Flush read freed memory.
    std::erase(massDirty_, record);
    DropHingesOf(record);
    world_.DestroyBody(record->body);
    rb.record_ = nullptr;
    SwapRemove(bodies_, record);
}

void Simulation::ApplyMass(BodyRecord& record) {
    // Cleared even for a non-dynamic body, which gets no mass here; SetBodyType calls this again
    // when the type changes.
    record.massDirty = false;
    b2Body* body = record.body;
    if (body->GetType() != b2_dynamicBody) return;
    const float mass = CheckedMass(record.rb->mass_);
    b2MassData md;
    if (body->GetFixtureList()) {
        ShapeMass(*body, md);
        const float cc = b2Dot(md.center, md.center);
        // Shapes are measured at unit density and scaled to the wanted mass: a measured mass of 4
        // and a wanted mass of 2 give 0.5, which halves the centred inertia too. Shapes without
        // mass, such as edges, use 1.
        const float scale = md.mass > 0 ? mass / md.mass : 1;
        const float centreInertia = (md.I - md.mass * cc) * scale;
        md.mass = mass;
        md.I = centreInertia + mass * cc;
        // Box2D asserts a positive inertia about the centre; far-off centres can round it away.
        if (!(centreInertia > 0) || !(md.I - mass * cc > 0)) md.I = 0;
    } else {
        // Without fixtures the mass sits at the body origin with no inertia, so torques do not
        // turn the body.
        md.mass = mass;
        md.center = {0, 0};
        md.I = 0;
    }
    body->SetMassData(&md);
}

void Simulation::ApplyConstraints(BodyRecord& record) {
    b2Body* body = record.body;
    const bool dynamic = body->GetType() == b2_dynamicBody;
    const RigidbodyConstraints2D c = record.rb->constraints_;
    const bool freezeRotation = dynamic && HasConstraint(c, RigidbodyConstraints2D::FreezeRotation);
    // SetFixedRotation makes Box2D recompute the mass from the shapes, so ApplyMass must follow
    // it. Skipping an unchanged flag avoids that work.
    if (body->IsFixedRotation() != freezeRotation) {
        body->SetFixedRotation(freezeRotation);
        ApplyMass(record);
    }
    // The current pose becomes the hold point, so setting the constraints again also moves it to
    // where the body is now.
    record.held = body->GetPosition();
    record.heldAngle = body->GetAngle();
}

// ---- colliders ----

void Simulation::Register(Collider2D& collider) {
    if (collider.record_) return;
    auto record = std::make_unique<ColliderRecord>();
    record->sim = this;
    record->collider = &collider;
    record->index = colliders_.size();
    record->layer = collider.GetGameObject()->Layer();
    // Serials keep growing and stay with the record, unlike index, which SwapRemove can change.
    record->serial = nextSerial_++;
    collider.record_ = record.get();
    ColliderRecord* raw = record.get();
    colliders_.push_back(std::move(record));
    // Only queues the collider; the next Flush finds its body and builds the fixtures.
    MarkDirty(*raw, true);
}

void Simulation::Unregister(Collider2D& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    DropPairsOf(&collider);
    // Goes before the detaching below, since the fixtures are removed through the attached or own
    // body.
    DestroyFixtures(*record);
    if (record->attached) std::erase(record->attached->colliders, record);
    if (record->ownBody) world_.DestroyBody(record->ownBody);
    // Flush walks dirty_ with raw pointers, so the entry must go before the record is freed.
    if (record->queued) std::erase(dirty_, record);
    collider.record_ = nullptr;
    SwapRemove(colliders_, record);
}

// The queued flag keeps a record in dirty_ once however often it is marked. A later call without
// reattach does not cancel a pending one.
void Simulation::MarkDirty(ColliderRecord& record, bool reattach) {
    record.needsBuild = true;
    if (reattach) record.needsAttach = true;
    if (!record.queued) {
        record.queued = true;
        dirty_.push_back(&record);
    }
}

void Simulation::DestroyFixtures(ColliderRecord& record) {
    if (record.fixtures.empty()) return;
    b2Body* body = record.attached ? record.attached->body : record.ownBody;
    // Box2D recomputes the mass after every removal; with zero density each pass is trivial.
    for (b2Fixture* f : record.fixtures)
        f->SetDensity(0);
    // Box2D calls SayGoodbye for fixtures only when their body is destroyed, not for
    // DestroyFixture, so this list does not change during the loop.
    for (b2Fixture* f : record.fixtures)
        body->DestroyFixture(f);
    record.fixtures.clear();
    if (record.attached && !record.attached->massDirty) {
        record.attached->massDirty = true;
        massDirty_.push_back(record.attached);
    }
}

// Walks from the collider's own object up to the root and takes the nearest registered
// Rigidbody2D. With bodies on both parent and grandparent, the parent wins. If none is found, the
// collider gets a static body of its own.
void Simulation::Attach(ColliderRecord& record) {
    record.needsAttach = false;
    BodyRecord* found = nullptr;
    for (Transform* t = &record.collider->GetTransform(); t && !found; t = t->Parent())
        for (Rigidbody2D* rb : t->GetGameObject()->GetComponents<Rigidbody2D>())
            if (rb->record_) {
                found = rb->record_;
                break;
            }
    // Same owner, nothing to do. The second condition lets a new collider without any Rigidbody2D
    // through, since both pointers are null but its own body does not exist yet.
    if (found == record.attached && (found || record.ownBody)) return;
    // Fixtures leave the old body before attached changes, because DestroyFixtures uses attached
    // to find that body.
    DestroyFixtures(record);
    if (record.attached) std::erase(record.attached->colliders, &record);
    record.attached = found;
    record.needsBuild = true;
    if (found) {
        found->colliders.push_back(&record);
        if (record.ownBody) world_.DestroyBody(record.ownBody);
        record.ownBody = nullptr;
    } else if (!record.ownBody) {
        const Transform& tr = record.collider->GetTransform();
        b2BodyDef def;
        def.position = CheckedPosition(tr.Position());
        def.angle = CheckedAngle(ToRadians(tr.Rotation()));
        record.ownBody = world_.CreateBody(&def);
    }
}

// Maps collider space to body space. The body pose is taken without scale, so scale ends up in the
// shape: on an unrotated object at (5,0) with scale 2, local (1,0) is at world (7,0) and comes out
// as (2,0).
Affine2 ColliderMatrix(const ColliderRecord& record) {
    const Transform& tr = record.collider->GetTransform();
    const Transform& bodyTr = record.attached ? record.attached->rb->GetTransform() : tr;
    const Affine2 pose = Affine2::TRS(bodyTr.Position(), bodyTr.Rotation(), {1, 1});
    return pose.Inverse() * tr.LocalToWorld();
}

// ---- joints ----

void Simulation::Register(TargetJoint2D& joint) {
    if (joint.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->sim = this;
    record->joint = &joint;
    record->index = joints_.size();
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
}

void Simulation::Unregister(TargetJoint2D& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    DestroyJoint(*record);
    joint.record_ = nullptr;
    SwapRemove(joints_, record);
}

void Simulation::DestroyJoint(JointRecord& joint) {
    if (joint.b2joint) world_.DestroyJoint(joint.b2joint);
    joint.b2joint = nullptr;
    joint.body = nullptr;
}

void Simulation::BuildJoint(JointRecord& j) {
    // Cleared before the body search, so a joint without a body is not retried at each Flush;
    // registering a Rigidbody2D sets it again.
    j.needsBuild = false;
    DestroyJoint(j);
    TargetJoint2D& joint = *j.joint;
    BodyRecord* body = nullptr;
    for (Rigidbody2D* rb : joint.GetGameObject()->GetComponents<Rigidbody2D>())
        if (rb->record_) body = rb->record_;
    if (!body) return;
    const Vec2 anchor = joint.GetTransform().TransformPoint(joint.anchor_);
    // Happens on one build only: the flag is turned off, so later rebuilds keep the target instead
    // of resetting it to the anchor.
    if (joint.autoConfigureTarget_) {
        joint.target_ = anchor;
        joint.autoConfigureTarget_ = false;
    }
    b2MouseJointDef def;
    def.bodyA = Ground();
    def.bodyB = body->body;
    // Box2D fixes the grab point on the body from the target given at creation, so the joint is
    // created at the anchor. SetTarget then moves the target away, and the body is pulled by its
    // anchor.
    def.target = CheckedPosition(anchor, body->body->GetPosition());
    def.maxForce = std::max(CheckedForce(joint.maxForce_), 0.0f);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
    j.b2joint = static_cast<b2MouseJoint*>(world_.CreateJoint(&def));
    j.b2joint->SetTarget(CheckedPosition(joint.target_, def.target));
    j.body = body;
}

// Box2D calls this for joints it destroys along with a body. The pointer must be dropped, or
// DestroyJoint would later free the joint again. Revolute joints belong to the hinge code; user
// data of other types is read as a JointRecord.
void Simulation::SayGoodbye(b2Joint* joint) {
    if (joint->GetType() == e_revoluteJoint) return HingeGone(joint);
    auto* record = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer);
    if (!record) return;
    record->b2joint = nullptr;
    record->body = nullptr;
    record->needsBuild = true;
}

void Simulation::SayGoodbye(b2Fixture* fixture) {
    auto* record = reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
    if (record) std::erase(record->fixtures, fixture);
}

// ---- sync and step ----

void Simulation::Flush() {
    // Loops by index and rereads the size, so a record queued during the loop is handled in the
    // same pass. Clearing queued before the work lets it be queued again.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        ColliderRecord* record = dirty_[i];
        record->queued = false;
        // The owner is settled first, since the fixtures need a body to be built on, and Attach
        // can itself ask for a build.
        if (record->needsAttach) Attach(*record);
        if (record->needsBuild) Build(*record);
    }
    dirty_.clear();
    for (auto& j : joints_)
        if (j->needsBuild) BuildJoint(*j);
    BuildHinges();
    // Masses come last, when the fixtures they are measured from are in place. A direct ApplyMass,
    // as from SetMass, may have cleared the flag since the body was queued; such entries are
    // skipped.
    for (BodyRecord* b : massDirty_)
        if (b->massDirty) ApplyMass(*b);
    massDirty_.clear();
}

// Copies a transform changed from code into the body. An equal stamp means no change since the
// last sync or write-back.
void Simulation::SyncBody(BodyRecord& record) {
    const Transform& tr = record.rb->GetTransform();
    const std::uint64_t stamp = tr.WorldStamp();
    if (stamp == record.stamp) return;
    record.stamp = stamp;
    b2Body* body = record.body;
    const b2Vec2 p = CheckedPosition(tr.Position(), body->GetPosition());
    const float angle = CheckedAngle(ToRadians(tr.Rotation()), body->GetAngle());
    // A stamp can change while position and angle stay the same, for example on a new scale; a
    // sleeping body is then left asleep.
    if (body->GetPosition() != p || body->GetAngle() != angle) {
        body->SetTransform(p, angle);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
    record.held = p;
    record.heldAngle = angle;
}

void Simulation::SyncCollider(ColliderRecord& record) {
    const GameObject* go = record.collider->GetGameObject();
    if (go->Layer() != record.layer) {
        record.layer = go->Layer();
        for (b2Fixture* f : record.fixtures)
            f->SetFilterData(LayerFilter(record.layer)); // refilters existing contacts too
    }
    // Flush will deal with a queued record anyway, so no further comparison is needed.
    if (record.queued) return;
    const Transform& tr = go->GetTransform();
    const std::uint64_t stamp = tr.WorldStamp();
    if (stamp == record.stamp) return;
    record.stamp = stamp;
    // Moved, re-scaled or re-parented: maybe under another body, maybe a new shape matrix.
    if (!record.attached || record.attached->rb->GetGameObject() != go) {
        BodyRecord* found = nullptr;
        for (const Transform* t = &tr; t && !found; t = t->Parent())
            for (Rigidbody2D* rb : t->GetGameObject()->GetComponents<Rigidbody2D>())
                if (rb->record_) {
                    found = rb->record_;
                    break;
                }
        // Nearest body changed, for example after re-parenting, so the collider has to move to the
        // new owner.
        if (found != record.attached) return MarkDirty(record, true);
    }
    // Compares the shape's place relative to its body. Moving the whole object keeps that matrix
    // and the fixtures; scaling or shifting a child changes it and forces a rebuild.
    if (!SameMatrix(ColliderMatrix(record), record.matrix)) return MarkDirty(record, false);
    // Without a Rigidbody2D the matrix is relative to the collider's own pose and does not show a
    // move, so the static body is moved here.
    if (record.ownBody)
        record.ownBody->SetTransform(CheckedPosition(tr.Position(), record.ownBody->GetPosition()),
                                     CheckedAngle(ToRadians(tr.Rotation()), record.ownBody->GetAngle()));
}

// Bodies first, then colliders, which may queue rebuilds that Flush carries out before the world
// steps.
void Simulation::SyncTransforms() {
    for (auto& b : bodies_)
        SyncBody(*b);
    for (auto& c : colliders_)
        SyncCollider(*c);
    Flush();
}

void Simulation::HoldFrozenAxes(BodyRecord& record) {
    b2Body* body = record.body;
    if (body->GetType() != b2_dynamicBody) return;
    const RigidbodyConstraints2D c = record.rb->constraints_;
    const bool fx = HasConstraint(c, RigidbodyConstraints2D::FreezePositionX);
    const bool fy = HasConstraint(c, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;
    b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
    // Only the frozen axis is reset. With X frozen at 2, a body at (2.1, 4.9) moving at (1, -3)
    // goes to (2, 4.9) with velocity (0, -3).
    if (fx) p.x = record.held.x, v.x = 0;
    if (fy) p.y = record.held.y, v.y = 0;
    if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
    body->SetLinearVelocity(v);
}

void Simulation::WriteBack(BodyRecord& record) {
    b2Body* body = record.body;
    if (body->GetType() == b2_staticBody) return;
    HoldFrozenAxes(record);
    // A sleeping body is not being moved by the simulation, so its transform is left alone.
    if (!body->IsAwake()) return;
    Transform& tr = record.rb->GetTransform();
    const b2Vec2 p = body->GetPosition();
    const Vec3 old = tr.Position();
    // Written only on a difference, which avoids needless transform changes; the depth in z is
    // kept.
    if (old.x != p.x || old.y != p.y) tr.SetPosition({p.x, p.y, old.z});
    const float degrees = ToDegrees(body->GetAngle());
    if (tr.Rotation() != degrees) tr.SetRotation(degrees);
    // Taken after both writes, so the next SyncBody does not read the simulation's own result as a
    // move from code.
    record.stamp = tr.WorldStamp();
    // Child colliders moved along with the body, so their stamps are brought up to date too and
    // SyncCollider can return early.
    for (ColliderRecord* c : record.colliders)
        c->stamp = c->collider->GetTransform().WorldStamp();
}

void Simulation::Step(float dt) {
    // Refuses a nested call while a step is running or Box2D has the world locked.
    if (stepping_ || world_.IsLocked()) return;
    stepping_ = true;
    SyncTransforms();
    for (auto& b : bodies_) {
        b2Body* body = b->body;
        if (body->GetType() != b2_dynamicBody) continue;
        const RigidbodyConstraints2D c = b->rb->constraints_;
        if (c == RigidbodyConstraints2D::None) continue;
        b2Vec2 v = body->GetLinearVelocity();
        // Removes velocity on frozen axes before the first sub-step, which HoldFrozenAxes skips.
        if (HasConstraint(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasConstraint(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        body->SetLinearVelocity(v);
        // Box2D's fixed rotation still integrates an angular velocity set from code.
        if (HasConstraint(c, RigidbodyConstraints2D::FreezeRotation)) body->SetAngularVelocity(0);
    }
    for (auto& j : joints_) {
        if (!j->b2joint) continue;
        const TargetJoint2D& joint = *j->joint;
        // Mass, frequency and damping are read at each step, so changes to them need no joint
        // rebuild.
        const float mass = j->body->body->GetMass();
        // Turns frequency into spring terms: stiffness is mass * omega squared, damping is 2 *
        // mass * ratio * omega. With mass 1, 5 Hz and ratio 1, omega is about 31.4, stiffness
        // about 987 and damping about 62.8.
        const float omega = 2.0f * b2_pi * std::max(Bounded(joint.frequency_, kMaxSpeed), 0.0f);
        const float ratio = std::max(Bounded(joint.dampingRatio_, kMaxSpeed), 0.0f);
        j->b2joint->SetStiffness(std::min(mass * omega * omega, kMaxForce));
        j->b2joint->SetDamping(std::min(2.0f * mass * ratio * omega, kMaxForce));
        j->b2joint->SetMaxForce(std::max(CheckedForce(joint.maxForce_), 0.0f));
    }
    // A non-finite dt becomes 0 and the rest is clamped to 0..1 s before the split: 0.02 s with 4
    // sub-steps gives 0.005 s each, while 3 s gives 0.25 s.
    const float h =
        (std::isfinite(dt) ? std::clamp(dt, 0.0f, 1.0f) : 0.0f) / static_cast<float>(def_.subSteps);
    const auto stepStart = std::chrono::steady_clock::now();
    for (int i = 0; i < def_.subSteps; ++i) {
        // A frozen axis holds within the fixed step too, not only at its end.
        if (i > 0)
            for (auto& b : bodies_)
                if (b->rb->constraints_ != RigidbodyConstraints2D::None) HoldFrozenAxes(*b);
        world_.Step(h, def_.velocityIterations, def_.positionIterations);
        // Time budget of a step: a world whose continuous collision runs away (crowds of fast bodies far
        // out) goes on with discrete collision, which is bounded by the body count.
        if (world_.GetContinuousPhysics() && std::chrono::steady_clock::now() - stepStart > kStepBudget) {
            // Applies to the remaining sub-steps and to later steps. The check above needs
            // continuous physics to be on, so the warning is not repeated while it stays off.
            world_.SetContinuousPhysics(false);
            Log::Warning("physics: a step took over ", kStepBudget.count(),
                         " ms; continuous collision is off");
        }
    }
    // Automatic clearing is off, so without this the forces would carry over into the next fixed
    // step.
    world_.ClearForces();
    for (auto& b : bodies_)
        WriteBack(*b);
    ++steps;
    CollectEvents();
    // Reset before delivery, so a callback that calls Step is not turned away by the guard.
    stepping_ = false;
    // Game callbacks run last, with the world unlocked: they may change anything.
    std::vector<Event> events;
    // Delivery walks a local list, so events added meanwhile go into events_ and do not disturb
    // the loop.
    events.swap(events_);
    for (Event& e : events)
        Deliver(e);
    events.clear();
    // Hands the emptied buffer back for reuse, but not if new events have arrived, since the swap
    // would drop them.
    if (events_.empty()) events_.swap(events); // keep the capacity
}

} // namespace engine::physics
