#pragma once
// ItemSeesaw: a plank on a pivot. The plank's body turns about a HingeJoint2D on the same object; while
// the player draws the body is kinematic and still (ink may rest on it without tipping it), and when
// play begins it turns dynamic, so whatever lies on it tips it about the pivot. The stand under the
// plank is plain scenery beside it, not a child (a child would turn with the plank).
//
//   {"name": "Plank", "layer": "Item", "components": [{"type": "Rigidbody2D", "bodyType": 1},
//    {"type": "BoxCollider2D", "size": [4, 0.36]}, {"type": "HingeJoint2D", "useLimits": true,
//    "lowerAngle": -25, "upperAngle": 25}, {"type": "ItemSeesaw"}]}

#include "engine/core/fields.h"
#include "game/actors/item_game_play.h"

namespace game::actors {

/// A plank that holds still while the player draws and tips about its hinge at PLAY.
class ItemSeesaw : public ItemGamePlay {
public:
    /// Set-up: kinematic and at rest.
    void ToDefault() override;
    /// Play: dynamic, awake.
    void OnPlay() override;

    static void DescribeFields(engine::FieldList<ItemSeesaw>&) {}
};

} // namespace game::actors
