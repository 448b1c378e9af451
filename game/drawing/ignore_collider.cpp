#include "game/drawing/ignore_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"

#include <algorithm>

namespace JX_PhysicsDraw2D {

engine::Collider2D* IgnoreCollider::MyCollider() {
    if (!myCollider) myCollider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    return myCollider.Get();
}

bool IgnoreCollider::CheckTag(const std::string& tag) const {
    return std::find(tagsIgnoreCollider.begin(), tagsIgnoreCollider.end(), tag) != tagsIgnoreCollider.end();
}

void IgnoreCollider::SetIgnoreCollider(engine::Collider2D* collider) {
    if (!isIgnore || !collider || !CheckTag(collider->GetGameObject()->Tag())) return;
    if (engine::Collider2D* mine = MyCollider()) engine::Physics2D::IgnoreCollision(collider, mine, true);
}

void IgnoreCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    SetIgnoreCollider(collision.collider);
}

} // namespace JX_PhysicsDraw2D
