/*
 * Steers a physics body after the pointer. While enabled, FollowPointer listens to the manager's
 * OnUpdate and moves only the joint's target, leaving the travel to the physics;
 * BringPointerToTouchPoint sets target, transform and body together. Both take their point from
 * PointerWorldPoint and do nothing without a main camera. Awake has to cache the manager before
 * OnEnable can subscribe to it.
 */
#include "game/drawing/pd2_pointer.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/drawing/pd2_drawing_manager.h"

namespace JX_PhysicsDraw2D {

bool PD2_Pointer::PointerWorldPoint(engine::Vec3& out) {
    engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return false;
    out = camera->ScreenToWorldPoint(engine::input::MousePosition());
    return true;
}

engine::Vec3 PD2_Pointer::Position() const {
    return GetTransform().Position();
}

void PD2_Pointer::Awake() {
    circleCollider = GetComponent<engine::physics::CircleCollider2D>();
    _targetJoint = GetComponent<engine::physics::TargetJoint2D>();
    _rigbody2D = GetComponent<engine::physics::Rigidbody2D>();
    _drawingManager = GetComponentInParent<PD2_DrawingManager>();
    // A layer without a name counts as unset; the object then moves to CurrentDrawing, provided a
    // layer of that name exists.
    if (engine::LayerMask::LayerToName(GetGameObject()->Layer()).empty()) {
        int layer = engine::LayerMask::NameToLayer("CurrentDrawing");
        if (layer >= 0) GetGameObject()->SetLayer(layer);
    }
}

void PD2_Pointer::OnEnable() {
    if (PD2_DrawingManager* manager = _drawingManager.Get())
        manager->EventManager().StartListening(PD2Event::OnUpdate,
                                               Core::Delegate<>(this, &PD2_Pointer::FollowPointer));
}

void PD2_Pointer::OnDisable() {
    // Built from the same object and method as in OnEnable, which is what identifies the listener
    // to remove.
    if (PD2_DrawingManager* manager = _drawingManager.Get())
        manager->EventManager().StopListening(PD2Event::OnUpdate,
                                              Core::Delegate<>(this, &PD2_Pointer::FollowPointer));
}

void PD2_Pointer::FollowPointer() {
    engine::Vec3 world;
    if (!PointerWorldPoint(world)) return;
    if (engine::physics::TargetJoint2D* joint = _targetJoint.Get()) joint->SetTarget({world.x, world.y});
}

void PD2_Pointer::BringPointerToTouchPoint() {
    engine::Vec3 world;
    if (!PointerWorldPoint(world)) return;
    // The target jumps too, or the joint would pull the pen back towards its old one.
    if (engine::physics::TargetJoint2D* joint = _targetJoint.Get()) joint->SetTarget({world.x, world.y});
    // Depth comes from the manager, not from the camera's world point.
    float z = _drawingManager ? _drawingManager->GetTransform().Position().z : 0.0f;
    GetTransform().SetPosition({world.x, world.y, z});
    if (engine::physics::Rigidbody2D* body = _rigbody2D.Get()) {
        body->SetPosition({world.x, world.y});
        body->SetVelocity({0, 0});
    }
}

} // namespace JX_PhysicsDraw2D
