#pragma once
// PD2_FreezableElement: a level object that holds still while the player draws. It registers with the
// drawing manager while enabled (except on the manager's stroke template); Freeze saves its motion and
// locks its body, Unfreeze restores the motion and wakes it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"

namespace JX_PhysicsDraw2D {

/// A body frozen while strokes are drawn.
class PD2_FreezableElement : public engine::Component {
public:
    /// Saves velocity and angular velocity and freezes position and rotation.
    void Freeze();
    /// Restores the saved motion (static bodies are left alone).
    void Unfreeze();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::physics::Rigidbody2D> _rigidbody2;
    engine::Vec2 _velocity;
    float _angularVelocity = 0;
};

} // namespace JX_PhysicsDraw2D
