#pragma once
// TargetJoint: something that can be pinned, at a point of its own, to a moving object (the spider
// catches strokes and dogs this way).

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game::drawing {

/// Pins the implementer at `anchor` (its local coordinates) to follow `target`.
class TargetJoint {
public:
    /// Pins the implementer to `target` through its target joint.
    virtual void OnPlay(engine::Vec2 anchor, engine::GameObject* target) = 0;

protected:
    ~TargetJoint() = default;
};

} // namespace game::drawing
