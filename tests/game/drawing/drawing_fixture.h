#pragma once
// A world with physics, a main camera, a fake drawing host and a drawing manager (pen, template stroke,
// stroke container) built from a small document like the play scene's. Tests drive the manager either
// step by step (press, move the pen, release) or through its per-frame input cycle.

#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "game/drawing/drawing_host.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/drawing/pd2_pointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace game_test {

/// Records what the drawing manager tells the level.
class FakeHost : public engine::Component, public JX_PhysicsDraw2D::DrawingHost {
public:
    bool accepts = true;
    int drawStarted = 0, drawCount = -1, tutorial = -1, playStarted = 0;
    float inkUsed = 0;
    bool AcceptsStrokes() const override { return accepts; }
    void DrawStarted() override { ++drawStarted; }
    void UpdateDraw(float current, float) override { inkUsed = current; }
    void SetDrawCount(int count) override { drawCount = count; }
    void StartPlay() override { ++playStarted; }
    void ShowTutorial(int index) override { tutorial = index; }
    void UpdatePointLine(engine::Vec2) override {}
};

/// Feeds pointer events at the start of chosen frames, after the per-frame flags are cleared.
class FeedSystem : public engine::System {
public:
    std::map<std::uint64_t, std::vector<std::function<void()>>> at;
    void BeginFrame() override {
        engine::input::NewFrame();
        auto found = at.find(engine::World::Current().Clock().frame);
        if (found != at.end())
            for (auto& feed : found->second)
                feed();
    }
};

class DrawingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllComponents();
        engine::input::Reset();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::render::Camera>();
        camera->orthographicSize = 8;
        auto* hostObject = engine::GameObject::Create("Host");
        host = hostObject->AddComponent<FakeHost>();
        JX_PhysicsDraw2D::DrawingHost::Install(engine::Ref<JX_PhysicsDraw2D::DrawingHost>(host, host));
        engine::GameObject* root =
            engine::InstantiateDocument(engine::Json::parse(kManagerDocument), "manager");
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<JX_PhysicsDraw2D::PD2_DrawingManager>();
        pen = manager->Pointer();
        ASSERT_NE(pen, nullptr);
        manager->Setup(3, 0);
        world.AddSystem(&feed);
    }
    void TearDown() override {
        JX_PhysicsDraw2D::DrawingHost::Uninstall(host);
        engine::input::Reset();
    }

    engine::Vec2 Screen(engine::Vec2 w) const { return camera->WorldToScreenPoint({w.x, w.y, 0}); }
    /// Puts the finger at a world point and runs the press step as the input cycle would.
    bool Press(engine::Vec2 w) {
        engine::input::FeedPointerMove(Screen(w));
        if (manager->CheckRaycastHit2D()) return false;
        manager->OnPointerDown();
        return true;
    }
    /// Moves the pen (not the finger) and runs the drag step.
    void MovePen(engine::Vec2 w) {
        pen->GetTransform().SetPosition({w.x, w.y, 0});
        manager->OnPointer();
    }
    /// A static wall box centred at `centre` on `layer`.
    engine::GameObject* Wall(engine::Vec2 centre, engine::Vec2 size, const char* layer) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(engine::LayerMask::NameToLayer(layer));
        wall->GetTransform().SetPosition({centre.x, centre.y, 0});
        wall->AddComponent<engine::physics::BoxCollider2D>()->SetSize(size);
        return wall;
    }

    static constexpr const char* kManagerDocument = R"({
      "name": "DrawingManager",
      "components": [{"type": "PD2_DrawingManager",
        "drawingTemplate": {"$ref": "Template", "component": "PD2_Drawing"},
        "drawingContainer": {"$ref": "Strokes"},
        "noStopDrawingLayers": 256, "notDrawingLayers": 32768}],
      "children": [
        {"name": "Pen", "layer": "CurrentDrawing", "components": [
          {"type": "Rigidbody2D", "gravityScale": 0, "mass": 0.1},
          {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
          {"type": "TargetJoint2D", "maxForce": 4000, "frequency": 20},
          {"type": "PD2_Pointer"}]},
        {"name": "Strokes"},
        {"name": "Template", "layer": "CurrentDrawing", "active": false, "components": [
          {"type": "LineRenderer", "useWorldSpace": false, "widthMultiplier": 0.15},
          {"type": "Rigidbody2D", "constraints": 7},
          {"type": "PolygonCollider2D", "isTrigger": true},
          {"type": "TargetJoint2D", "enabled": false, "autoConfigureTarget": false},
          {"type": "PD2_FreezableElement"},
          {"type": "IgnoreCollider"},
          {"type": "PD2_Drawing"}]}
      ]})";

    engine::World world;
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    FeedSystem feed;
    engine::render::Camera* camera = nullptr;
    FakeHost* host = nullptr;
    JX_PhysicsDraw2D::PD2_DrawingManager* manager = nullptr;
    JX_PhysicsDraw2D::PD2_Pointer* pen = nullptr;
};

} // namespace game_test
