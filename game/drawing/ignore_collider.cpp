/*
 * Passes each new contact through one filter, which tells the physics world to ignore the pair
 * when the component is armed and the other object's tag is listed.
 */
#include "game/drawing/ignore_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"

#include <algorithm>

namespace JX_PhysicsDraw2D {

engine::physics::Collider2D* IgnoreCollider::MyCollider() {
    // An empty result is not final: the lookup is repeated on the next call until a collider is
    // found.
    if (!myCollider)
        myCollider = engine::Ref<engine::physics::Collider2D>(GetComponent<engine::physics::Collider2D>());
    return myCollider.Get();
}

bool IgnoreCollider::CheckTag(const std::string& tag) const {
    return std::find(tagsIgnoreCollider.begin(), tagsIgnoreCollider.end(), tag) != tagsIgnoreCollider.end();
}

void IgnoreCollider::SetIgnoreCollider(engine::physics::Collider2D* collider) {
    if (!isIgnore || !collider || !CheckTag(collider->GetGameObject()->Tag())) return;
    if (engine::physics::Collider2D* mine = MyCollider())
        engine::physics::Physics2D::IgnoreCollision(collider, mine, true);
}

void IgnoreCollider::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    SetIgnoreCollider(collision.collider);
}

} // namespace JX_PhysicsDraw2D
