// The physics layer's cost over raw Box2D on the same world, and the cost of rebuilding a drawn outline.

#include "bench/physics/raw_world.h"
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

// One run steps both worlds alternately, timing each; the figures are mean milliseconds per step.
void BM_StepLayerVersusRawBox2D(benchmark::State& state) {
    World world;
    physics::PhysicsSystem physics(world);
    BuildWorld();
    Physics2D::SyncTransforms();
    std::unique_ptr<b2World> raw = bench::CopyWorld(physics.GetSimulationWorld());
    double layerSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        physics.Step(0.02f);
        auto t1 = Clock::now();
        bench::StepLikeTheLayer(*raw, {}, 0.02f);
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
