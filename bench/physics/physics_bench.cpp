// The physics layer's cost over raw Box2D on the same world, and the cost of rebuilding a drawn outline.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/stroke_outline.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using namespace engine::physics;
using Clock = std::chrono::steady_clock;

std::vector<Vec2> WavyLine(int segments, float step, float amplitude, float phase) {
    std::vector<Vec2> line;
    for (int i = 0; i <= segments; ++i)
        line.push_back({i * step, amplitude * std::sin(static_cast<float>(i) * 0.35f + phase)});
    return line;
}

void StaticBox(Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create("Wall");
    go->GetTransform().SetPosition(center);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}

// 200 dynamic circles, 20 thick-polyline bodies of 40 segments, static walls: through the layer.
void BuildWorld() {
    StaticBox({0, -0.5f}, {24, 1});
    StaticBox({-12.5f, 10}, {1, 22});
    StaticBox({12.5f, 10}, {1, 22});
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Ball");
        go->GetTransform().SetPosition(
            {-10.0f + static_cast<float>(i % 40) * 0.5f, 8.0f + static_cast<float>(i / 40) * 0.5f});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("Stroke");
        go->GetTransform().SetPosition(
            {-10.0f + static_cast<float>(i % 4) * 5.0f, 1.0f + static_cast<float>(i / 4) * 1.4f});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<PolygonCollider2D>()->SetPath(
            0, support::StrokeOutline(WavyLine(40, 0.1f, 0.3f, static_cast<float>(i)), 0.06f));
    }
}

// The same bodies and fixtures, copied into a plain Box2D world in the order the layer made them (bodies as
// components were enabled; fixtures when shapes were first applied: scenery bodies, then the rest), so
// that both worlds evolve identically and only the layer's own work differs.
std::unique_ptr<b2World> CopyWorld(b2World& source) {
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
        def.angularDamping = b->GetAngularDamping();
        def.linearDamping = b->GetLinearDamping();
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

// One run steps both worlds alternately, timing each; the figures are mean milliseconds per step.
void BM_StepLayerVersusRawBox2D(benchmark::State& state) {
    World world;
    physics::PhysicsSystem physics(world);
    BuildWorld();
    Physics2D::SyncTransforms();
    std::unique_ptr<b2World> raw = CopyWorld(physics.GetSimulationWorld());
    // The bare program steps the way the layer does: the same sub-steps, continuous pass on or off.
    const PhysicsDef def;
    raw->SetContinuousPhysics(def.continuous);
    const float subStep = 0.02f / static_cast<float>(def.subSteps);
    double layerSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        physics.Step(0.02f);
        auto t1 = Clock::now();
        for (int i = 0; i < def.subSteps; ++i)
            raw->Step(subStep, def.velocityIterations, def.positionIterations);
        auto t2 = Clock::now();
        layerSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layerSeconds / n * 1e3;
    state.counters["raw_ms"] = rawSeconds / n * 1e3;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["bodies"] = static_cast<double>(raw->GetBodyCount());
    state.counters["contacts"] = static_cast<double>(raw->GetContactCount());
    // The two worlds must have stayed the same world for the comparison to mean anything.
    state.counters["drift_m"] = static_cast<double>(
        (physics.GetSimulationWorld().GetBodyList()->GetPosition() - raw->GetBodyList()->GetPosition())
            .Length());
}
// 500 steps = 10 s of play: the balls fall, pile up and settle, as in a level.
BENCHMARK(BM_StepLayerVersusRawBox2D)->Iterations(500)->Unit(benchmark::kMillisecond);

// Replacing a 200-vertex concave outline on a live body (a stroke being drawn), shapes rebuilt.
void RebuildPath(benchmark::State& state, bool selfCrossing) {
    World world;
    physics::PhysicsSystem physics(world);
    StaticBox({0, -0.5f}, {24, 1});
    GameObject* go = GameObject::Create("Stroke");
    go->GetTransform().SetPosition({0, 1});
    go->AddComponent<Rigidbody2D>();
    auto* poly = go->AddComponent<PolygonCollider2D>();
    std::vector<std::vector<Vec2>> paths;
    for (int k = 0; k < 2; ++k) {
        std::vector<Vec2> line = WavyLine(99, 0.1f, 0.8f, static_cast<float>(k) * 0.1f);
        if (selfCrossing) // fold the line back over itself
            for (std::size_t i = line.size() / 2; i < line.size(); ++i)
                line[i] = {line[line.size() - 1 - i].x + 0.05f, line[i].y * -1};
        paths.push_back(support::StrokeOutline(line, 0.08f));
    }
    poly->SetPath(0, paths[0]);
    physics.Step(0.02f);
    int shapes = 0;
    std::size_t k = 0;
    double us = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        poly->SetPath(0, paths[++k % 2]);
        shapes = poly->ShapeCount(); // applies the change
        us += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        // While drawing, a physics step follows each new outline; it is not part of the figure.
        physics.Step(0.02f);
    }
    state.counters["us_per_rebuild"] = us / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(paths[0].size());
    state.counters["shapes"] = shapes;
}
void BM_Rebuild200VertexConcavePath(benchmark::State& state) {
    RebuildPath(state, false);
}
void BM_Rebuild200VertexSelfCrossingPath(benchmark::State& state) {
    RebuildPath(state, true);
}
BENCHMARK(BM_Rebuild200VertexConcavePath)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rebuild200VertexSelfCrossingPath)->Unit(benchmark::kMicrosecond);

// The decomposition alone, without Box2D: what the rebuild costs before fixtures are made.
void BM_Decompose200VertexConcavePath(benchmark::State& state) {
    const std::vector<Vec2> path = support::StrokeOutline(WavyLine(99, 0.1f, 0.8f, 0), 0.08f);
    std::vector<physics::ConvexPiece> pieces;
    for (auto _ : state) {
        pieces.clear();
        benchmark::DoNotOptimize(physics::DecomposeOutline(path, {}, pieces));
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_Decompose200VertexConcavePath)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
