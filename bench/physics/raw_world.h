#pragma once
// A plain Box2D copy of a world the physics layer made, stepped the way the layer steps: benchmarks hold
// the layer's (or the game's) cost beside the bare library's on the same bodies.

#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace bench {

/// The same bodies and fixtures, copied into a plain Box2D world in the order the layer made them (bodies as
/// components were enabled; fixtures when shapes were first applied: scenery bodies, then the rest), so
/// that both worlds evolve identically and only the layer's own work differs.
inline std::unique_ptr<b2World> CopyWorld(b2World& source) {
    auto copy = std::make_unique<b2World>(source.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
        bodies.insert(bodies.begin(), b); // Box2D lists bodies newest first
    std::vector<b2Body*> copies;
    for (b2Body* b : bodies) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.angularDamping = b->GetAngularDamping();
        def.linearDamping = b->GetLinearDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        copies.push_back(copy->CreateBody(&def));
    }
    for (bool scenery : {true, false})
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if ((bodies[i]->GetType() == b2_staticBody) != scenery) continue;
            std::vector<b2Fixture*> fixtures;
            for (b2Fixture* f = bodies[i]->GetFixtureList(); f; f = f->GetNext())
                fixtures.insert(fixtures.begin(), f); // likewise newest first
            for (b2Fixture* f : fixtures) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                copies[i]->CreateFixture(&fd);
            }
            b2MassData md;
            bodies[i]->GetMassData(&md);
            if (!scenery) copies[i]->SetMassData(&md);
        }
    return copy;
}

/// Steps a bare world through `seconds` as the layer made with `def` steps its own: the same sub-steps,
/// iterations and continuous pass.
inline void StepLikeTheLayer(b2World& world, const engine::physics::PhysicsDef& def, float seconds) {
    world.SetContinuousPhysics(def.continuous);
    const int subSteps = def.subSteps > 1 ? def.subSteps : 1;
    for (int i = 0; i < subSteps; ++i)
        world.Step(seconds / static_cast<float>(subSteps), def.velocityIterations, def.positionIterations);
}

} // namespace bench
