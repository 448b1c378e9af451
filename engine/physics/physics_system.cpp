#include "engine/physics/physics_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace engine::physics {
namespace {
PhysicsSystem* gCurrent = nullptr;
}

PhysicsSystem::PhysicsSystem(World& world, PhysicsDef def)
    : world_(&world), previous_(gCurrent), sim_(std::make_unique<Simulation>(def)) {
    gCurrent = this;
    world.AddSystem(this);
    // Components enabled before the system existed join now: bodies first, so colliders find them.
    for (Rigidbody2D* rb : world.FindObjectsOfType<Rigidbody2D>())
        sim_->Register(*rb);
    for (Collider2D* c : world.FindObjectsOfType<Collider2D>())
        sim_->Register(*c);
    for (TargetJoint2D* j : world.FindObjectsOfType<TargetJoint2D>())
        sim_->Register(*j);
}

PhysicsSystem::~PhysicsSystem() {
    // The world may already be gone when the system outlives it; only unhook a world that still runs.
    if (World::Exists() && &World::Current() == world_) world_->RemoveSystem(this);
    sim_->DetachAll();
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsSystem* PhysicsSystem::Current() {
    return gCurrent;
}

void PhysicsSystem::Step(float seconds) {
    sim_->Step(seconds);
}

b2World& PhysicsSystem::GetSimulationWorld() {
    return sim_->World();
}

std::uint64_t PhysicsSystem::StepCount() const {
    return sim_->steps;
}

void PhysicsSystem::AfterFixedUpdate() {
    sim_->Step(world_->Def().fixedDeltaTime);
}

void PhysicsSystem::OnObjectDestroyed(GameObject* object) {
    // Components were disabled before this call; anything still registered goes now, outside any step.
    for (const auto& c : object->Components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(c.get())) sim_->Unregister(*collider);
        if (auto* joint = dynamic_cast<TargetJoint2D*>(c.get())) sim_->Unregister(*joint);
    }
    for (const auto& c : object->Components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) sim_->Unregister(*rb);
}

std::unique_ptr<PhysicsSystem> Install(World& world, PhysicsDef def) {
    return std::make_unique<PhysicsSystem>(world, def);
}

} // namespace engine::physics
