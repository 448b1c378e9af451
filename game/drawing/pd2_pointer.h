#pragma once
// PD2_Pointer: the pen. A small body on a child object of the drawing manager, pulled towards the
// finger by its target joint every manager OnUpdate. Strokes are drawn along the pen's position, so the
// pen lags behind a fast finger and stops at solid colliders while its own collider is solid.
// The object carries a CircleCollider2D, a TargetJoint2D and a Rigidbody2D.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"

namespace JX_PhysicsDraw2D {

class PD2_DrawingManager;

/// The pen strokes are drawn with.
class PD2_Pointer : public engine::Component {
public:
    /// The pen's world position.
    engine::Vec3 Position() const;
    /// Jumps the pen (and its joint target) to the pointer, at rest.
    void BringPointerToTouchPoint();
    /// Moves the joint target to the pointer.
    void FollowPointer();
    /// The pen's collider.
    engine::physics::CircleCollider2D* CircleCollider() const { return circleCollider.Get(); }

    /// The pointer's world point under the main camera; false when there is no camera.
    static bool PointerWorldPoint(engine::Vec3& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::physics::CircleCollider2D> circleCollider;
    engine::Ref<engine::physics::TargetJoint2D> _targetJoint;
    engine::Ref<engine::physics::Rigidbody2D> _rigbody2D;
    engine::Ref<PD2_DrawingManager> _drawingManager;
};

} // namespace JX_PhysicsDraw2D
