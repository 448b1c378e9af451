#pragma once
// DropOnPlay: a level item held in place (kinematic) while the player draws and released as a dynamic
// body when play begins: the falling block that threatens the dog until the bees arrive.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"

namespace game::gameplay {

/// Releases its body when play begins.
class DropOnPlay : public engine::Component {
public:
    /// Play began: the body falls.
    void Release();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::physics::Rigidbody2D> body;
    bool listening = false;
};

} // namespace game::gameplay
