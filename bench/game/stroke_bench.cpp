// Adding one point to a stroke of n points with the obstacle test on, among 30 static colliders that
// lie close to the line without touching it. Each iteration re-runs the point's work on a line whose
// last point moved: the line and outline tests and the outline rebuild (the collider takes the outline
// when the stroke is finished). The figure should not grow with n.

#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/drawing/pd2_pointer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr const char* kManager = R"({
  "name": "DrawingManager",
  "components": [{"type": "PD2_DrawingManager",
    "drawingTemplate": {"$ref": "Template", "component": "PD2_Drawing"},
    "drawingContainer": {"$ref": "Strokes"}, "noStopDrawingLayers": 256}],
  "children": [
    {"name": "Pen", "layer": "CurrentDrawing", "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
      {"type": "TargetJoint2D"}, {"type": "PD2_Pointer"}]},
    {"name": "Strokes"},
    {"name": "Template", "layer": "CurrentDrawing", "active": false, "components": [
      {"type": "LineRenderer", "useWorldSpace": false, "widthMultiplier": 0.15},
      {"type": "Rigidbody2D", "constraints": 7}, {"type": "PolygonCollider2D", "isTrigger": true},
      {"type": "TargetJoint2D", "enabled": false}, {"type": "PD2_FreezableElement"},
      {"type": "IgnoreCollider"}, {"type": "PD2_Drawing"}]}]})";

void BM_AddPointWithObstacleTest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool obstacleTest = state.range(1) != 0;
    app::RegisterAllComponents();
    engine::World world;
    auto physics = engine::physics::Install(world);
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::render::Camera>()->orthographicSize = 8;
    engine::GameObject* root = engine::InstantiateDocument(engine::Json::parse(kManager), "bench");
    auto* manager = root->GetComponent<JX_PhysicsDraw2D::PD2_DrawingManager>();
    manager->Setup(1, 0);
    // A wave along x in [-4, 4]: n points 8 / n apart.
    auto point = [n](int i) {
        float x = -4.0f + 8.0f * static_cast<float>(i) / static_cast<float>(n);
        return engine::Vec3{x, 0.3f * std::sin(x * 2.0f), 0};
    };
    // 30 boxes in two rows just above and below the wave.
    int ground = engine::LayerMask::NameToLayer("Ground");
    for (int i = 0; i < 30; ++i) {
        auto* box = engine::GameObject::Create("Box");
        box->SetLayer(ground);
        float x = -4.2f + 0.58f * static_cast<float>(i / 2);
        box->GetTransform().SetPosition({x, i % 2 == 0 ? 0.9f : -0.9f, 0});
        box->AddComponent<engine::physics::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
    engine::input::FeedPointerMove(
        cameraObject->GetComponent<engine::render::Camera>()->WorldToScreenPoint(point(0)));
    manager->CheckRaycastHit2D();
    manager->OnPointerDown();
    JX_PhysicsDraw2D::PD2_Drawing* stroke = manager->CurrentDrawing();
    for (int i = 1; i <= n; ++i)
        stroke->AddPoint(point(i));
    if (manager->CurrentDrawing() != stroke || stroke->PointsCount() != n) {
        state.SkipWithError("the stroke was cut while being built");
        return;
    }
    // With the test off the figure is the outline rebuild alone (the bake of the changed end).
    stroke->stopDrawingIfCollide = obstacleTest;
    // Each iteration moves the last point, as a new point arrives: the line then changes only at its end.
    engine::render::LineRenderer* line = stroke->Line();
    const engine::Vec3 last = line->positions.back();
    const engine::Vec3 nudged = last + engine::Vec3{0, 0.002f, 0};
    bool toggle = false;
    for (auto _ : state) {
        line->positions.back() = (toggle = !toggle) ? nudged : last;
        stroke->UpdateCollider(false);
    }
    state.SetLabel(obstacleTest ? "obstacle test on" : "obstacle test off");
}
BENCHMARK(BM_AddPointWithObstacleTest)
    ->ArgsProduct({{100, 500, 2000}, {1, 0}})
    ->ArgNames({"points", "test"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
