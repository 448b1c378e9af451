#pragma once
// DogHitArea: where a dog can be hurt. Boxes in the dog's local space cover its whole picture, ears, hat
// and feet included; they are the tightest boxes around the rig's pictures in the setup pose, written with
// each skin's dog by tools/dog_rig/dog_rig.py. They have no physics shape: every fixed step, while the dog
// lives, the component asks the physics layer what overlaps them (as the last step left the world) and
// offers each overlap to the HitAreaToucher components on the collider's object and on its body's object,
// the two that hear its physics callbacks. A touch that counted is not offered again until the two part;
// one that did not (a hazard still harmless while the player draws) is offered every step. The dog's solid
// boxes, on which the levels are tuned, keep every contact they had.
//
//   {"type": "DogHitArea", "boxes": [{"size": [1.092, 0.931], "offset": [0, 0.6655]}, ...]}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/physics/physics2d.h"

#include <cstdint>
#include <vector>

namespace engine::physics {
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// One box of a hit area: `size` wide and high, centred on `offset` in the owner's local space.
struct HitBox {
    engine::Vec2 size;
    engine::Vec2 offset;
    static void DescribeFields(engine::FieldList<HitBox>& f) {
        f("size", &HitBox::size)("offset", &HitBox::offset);
    }
};

/// The dog's hit area.
class DogHitArea : public engine::Component {
public:
    std::vector<HitBox> boxes;
    std::uint32_t layerMask = engine::physics::Physics2D::AllLayers;

    void FixedUpdate() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<DogHitArea>& f) {
        f("boxes", &DogHitArea::boxes)("layerMask", &DogHitArea::layerMask);
    }

private:
    // True when a toucher counted the touch; `heard` becomes true when any toucher was asked at all.
    bool Offer(engine::physics::Collider2D* collider, engine::Vec2 point, bool& heard);
    bool Touching(const engine::physics::Collider2D* collider) const;
    bool OwnerIsDead() const;
    // Colliders whose touch counted and that still overlap, in the order they came: a touch counts once.
    std::vector<engine::Ref<engine::physics::Collider2D>> touching_;
};

} // namespace game::actors
