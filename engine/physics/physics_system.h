#pragma once
// PhysicsSystem: the Box2D world of one engine::World. Make one per World (the app at start-up, each
// test beside its World); it hooks the frame loop for as long as it lives.
//
//   engine::World world;
//   engine::physics::PhysicsSystem physics(world);   // or: auto physics = engine::physics::Install(world);
//
// Every fixed step (World's fixed step, 0.02 s) it
//   1. applies changed shapes and transforms moved by code to the bodies,
//   2. steps Box2D `PhysicsDef::subSteps` times, recording contacts as they begin and end (forces added
//      since the last fixed step act through every sub-step),
//   3. writes body poses back to the transforms,
//   4. delivers OnCollision*/OnTrigger* Enter/Stay/Exit to every component, enabled or not (a disabled
//      component still hears its contacts), on both colliders' objects and on their bodies' objects, the
//      older collider's side first. Callbacks may create, move, re-type, deactivate or destroy anything. Stay
//      comes every step while a contact lasts; a collider disabled during a contact gets its Exit at the next
//      step. However many sub-steps ran, the game hears each pair once per fixed step: a contact that began
//      and ended between two sub-steps still gives its Enter and then its Exit.
// The layer collision matrix comes from "collisionMatrix" in Settings/Layers:
//   {"ignore": [["Bee", "Bee"], ...]} — pairs of layer names that never collide.

#include "engine/core/math.h"
#include "engine/core/system.h"

#include <memory>

class b2World;

namespace engine {

class World;

namespace physics {

class Simulation;

/// How the physics world is made. The defaults are the game's collision setting: two discrete sub-steps keep
/// bees at their bounce speed out of walls 0.1 m thick, where a single step needed Box2D's continuous pass
/// and bullets at many times the cost (tests/engine/physics/tunnelling_test.cpp measures both).
struct PhysicsDef {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Box2D steps per fixed step, each of an equal share of it (at least 1).
    int subSteps = 2;
    /// Box2D's time-of-impact pass: dynamic bodies stop at static ones instead of passing through.
    bool continuous = false;
    /// Bodies whose collisionDetection is Continuous become Box2D bullets (time of impact against dynamic
    /// bodies too); only with `continuous`.
    bool bullets = false;
    bool loadLayerMatrix = true; // read "collisionMatrix" from Settings/Layers
};

/// The physics world hooked into a World's frame loop.
class PhysicsSystem final : public System {
public:
    /// Creates the Box2D world and hooks `world` (colliders and bodies that already exist join it).
    explicit PhysicsSystem(World& world, PhysicsDef def = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The most recently made physics system still alive, or nullptr.
    static PhysicsSystem* Current();

    /// Runs one physics step of `seconds` (the frame loop calls this; tools and benchmarks may too).
    void Step(float seconds);
    /// Number of steps run so far.
    std::uint64_t StepCount() const;
    /// The simulation behind this system (physics internals only).
    Simulation& GetSimulation() { return *sim_; }
    /// The Box2D world behind this system (benchmarks and debugging tools only).
    b2World& GetSimulationWorld();

    void AfterFixedUpdate() override;
    void OnObjectDestroyed(GameObject* object) override;

private:
    World* world_;
    PhysicsSystem* previous_;
    std::unique_ptr<Simulation> sim_;
};

/// Installs a physics system on `world`; keep the result alive as long as the world runs.
std::unique_ptr<PhysicsSystem> Install(World& world, PhysicsDef def = {});

} // namespace physics
} // namespace engine
