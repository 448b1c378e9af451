#pragma once
// Physics internals: the Box2D world behind PhysicsSystem and the records that tie components to Box2D
// bodies, fixtures and joints. Included by the physics module's .cpp files only; game code never sees
// Box2D.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::physics {

class Collider2D;
class Rigidbody2D;
class TargetJoint2D;
class HingeJoint2D;

class Simulation;
struct ColliderRecord;

/// A registered Rigidbody2D and its Box2D body.
struct BodyRecord {
    Simulation* sim = nullptr;
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    std::vector<ColliderRecord*> colliders; // attached colliders
    std::uint64_t stamp = 0;                // transform stamp after the last sync either way
    b2Vec2 held{0, 0};                      // where frozen axes hold the body
    float heldAngle = 0;
    bool massDirty = true;
    std::size_t index = 0;
};

/// A registered collider and its fixtures.
struct ColliderRecord {
    Simulation* sim = nullptr;
    Collider2D* collider = nullptr;
    BodyRecord* attached = nullptr; // nullptr: static scenery on `ownBody`
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::uint64_t stamp = 0;
    Affine2 matrix; // collider space -> body space at the last build
    int layer = 0;  // object layer at the last filter refresh
    bool needsAttach = true;
    bool needsBuild = true;
    bool queued = false;
    bool degenerate = false;  // warned about
    std::uint64_t serial = 0; // registration order: the older collider of a pair hears it first
    std::size_t index = 0;
};

/// A registered target joint.
struct JointRecord {
    Simulation* sim = nullptr;
    TargetJoint2D* joint = nullptr;
    b2MouseJoint* b2joint = nullptr;
    BodyRecord* body = nullptr;
    bool needsBuild = true;
    std::size_t index = 0;
};

/// A registered hinge joint (its Simulation members live in hinge_joint2d.cpp).
struct HingeRecord {
    Simulation* sim = nullptr;
    HingeJoint2D* joint = nullptr;
    b2RevoluteJoint* b2joint = nullptr;
    BodyRecord* body = nullptr;
    bool needsBuild = true;
    std::size_t index = 0;
};

/// The Box2D world, the registries and the contact bookkeeping.
class Simulation final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit Simulation(const PhysicsDef& def);
    ~Simulation() override;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    /// The simulation of the current PhysicsSystem, or nullptr.
    static Simulation* Active();
    /// A collider's record, or nullptr while it is not registered.
    static ColliderRecord* RecordOf(const Collider2D& collider);
    static BodyRecord* RecordOf(const Rigidbody2D& rb);

    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(TargetJoint2D& joint);
    void Unregister(TargetJoint2D& joint);
    void Register(HingeJoint2D& joint);
    void Unregister(HingeJoint2D& joint);
    /// Applies a hinge's limits and motor to its Box2D joint.
    void ApplyHinge(HingeRecord& hinge);
    /// Queues a collider for attachment and shape rebuilding.
    void MarkDirty(ColliderRecord& record, bool reattach);
    /// Forgets everything (the system is going away): components read as unregistered afterwards.
    void DetachAll();

    /// Applies queued collider changes, joints and masses.
    void Flush();
    /// Flush, then transforms moved by code -> bodies.
    void SyncTransforms();
    /// One full step: sync, the Box2D sub-steps, write-back, callbacks.
    void Step(float dt);
    /// Whether a body whose collisionDetection is Continuous is made a Box2D bullet.
    bool BulletsForContinuousBodies() const { return def_.continuous && def_.bullets; }

    void ApplyMass(BodyRecord& body);
    void ApplyConstraints(BodyRecord& body);
    void RefilterCollider(const ColliderRecord& record);

    // Queries.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask);
    std::vector<Collider2D*> OverlapPoint(Vec2 point, std::uint32_t mask, bool firstOnly);
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, std::uint32_t mask, bool firstOnly);
    /// `skip`, when given, names colliders to leave out before their shapes are tested.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t mask,
                                        bool firstOnly,
                                        const std::function<bool(const Collider2D&)>* skip = nullptr);
    /// OverlapBox (not first-only) for every box, from one broad-phase walk over their bounds.
    std::vector<std::vector<Collider2D*>> OverlapBoxes(const std::vector<Physics2D::OverlapBoxDef>& boxes,
                                                       std::uint32_t mask,
                                                       const std::function<bool(const Collider2D&)>* skip);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    void SetIgnore(Collider2D* a, Collider2D* b, bool ignore);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    void ForgetIgnores(const Collider2D* collider);
    void SetLayerIgnore(int a, int b, bool ignore);
    std::uint32_t LayerMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer & 31)]; }
    void LoadLayerMatrix();

    b2World& World() { return world_; }
    bool queriesHitTriggers = true;
    std::uint64_t steps = 0;

    // Box2D callbacks: record only, never call game code.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    struct PairKey {
        const Collider2D* a;
        const Collider2D* b;
        bool trigger;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            auto h = std::hash<const void*>{};
            return h(k.a) * 31u ^ h(k.b) ^ (k.trigger ? 0x9e3779b9u : 0u);
        }
    };
    struct Pair {
        PairKey key{};
        Ref<Collider2D> a, b;
        std::vector<b2Contact*> contacts; // touching Box2D contacts of the pair
        bool reported = false;            // Enter was delivered
        bool began = false;               // touched during this step
        b2Vec2 beginVelocity{0, 0};       // velocity of b relative to a when the contact began
        bool dead = false;
    };
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        bool trigger;
        Ref<Collider2D> self, other;
        Collision2D record; // from self's side (collisions only)
    };

    void Attach(ColliderRecord& record);
    void Build(ColliderRecord& record);
    void DestroyFixtures(ColliderRecord& record);
    void SyncBody(BodyRecord& body);
    void SyncCollider(ColliderRecord& record);
    void WriteBack(BodyRecord& body);
    /// Puts a dynamic body's frozen position axes back where they are held, their velocity zero.
    void HoldFrozenAxes(BodyRecord& body);
    void BuildJoint(JointRecord& joint);
    void DestroyJoint(JointRecord& joint);
    void DropPairsOf(const Collider2D* collider);
    void BuildHinges();
    void DropHingesOf(const BodyRecord* body);
    void ForgetHinges();
    void HingeGone(b2Joint* joint);
    void CollectEvents();
    void FillCollision(const Pair& pair, bool selfIsA, Collision2D& out) const;
    void Deliver(Event& event);
    b2Body* Ground();

    b2World world_;
    PhysicsDef def_;
    b2Body* ground_ = nullptr;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<std::unique_ptr<HingeRecord>> hinges_;
    std::vector<ColliderRecord*> dirty_;
    std::vector<BodyRecord*> massDirty_;
    std::unordered_map<PairKey, std::size_t, PairHash> pairIndex_;
    std::vector<Pair> pairs_;
    std::vector<Event> events_;
    std::vector<Event> pendingExits_;
    struct IgnoreHash {
        std::size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const {
            return std::hash<const void*>{}(p.first) * 31u ^ std::hash<const void*>{}(p.second);
        }
    };
    std::unordered_set<std::pair<const Collider2D*, const Collider2D*>, IgnoreHash> ignored_;
    std::array<std::uint32_t, 32> layerMasks_{};
    std::vector<ConvexPiece> pieces_; // scratch
    bool stepping_ = false;
    std::uint64_t nextSerial_ = 1;
};

/// The transform from a collider's local space to its body's space (scale included, no body rotation).
Affine2 ColliderMatrix(const ColliderRecord& record);

/// Fixture filter data holding a layer index: ShouldCollide reads it without leaving the fixture.
inline b2Filter LayerFilter(int layer) {
    b2Filter f;
    f.categoryBits = static_cast<std::uint16_t>(layer & 31);
    f.maskBits = 0xFFFF;
    f.groupIndex = 0;
    return f;
}

/// Box2D radians <-> engine degrees.
inline float ToDegrees(float radians) {
    return radians * 57.29577951f;
}
inline float ToRadians(float degrees) {
    return degrees * 0.01745329252f;
}
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace engine::physics
