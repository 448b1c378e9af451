#pragma once
// What a dog's hit area tells whatever overlaps it. The hit area covers the dog's whole picture (ear tips
// and hats stand out past its solid boxes) with no physics shape, so the simulation never feels it; bees
// and lethal items answer it by hurting the dog as they do when they touch its body.

#include "engine/core/math.h"

namespace engine {
class GameObject;
namespace physics {
class Collider2D;
} // namespace physics
} // namespace engine

namespace game::actors {

/// Something that hurts a dog by touching its picture.
class HitAreaToucher {
public:
    /// `collider`, one of the toucher's, overlaps the hit area of `owner` around `point` (world space).
    /// True when the touch counted: it is not offered again until the two part.
    virtual bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                                engine::Vec2 point) = 0;

protected:
    ~HitAreaToucher() = default;
};

} // namespace game::actors
