#include "game/actors/not_draw.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace game::actors {

void NotDraw::Awake() {
    if (auto* collider = GetComponent<engine::physics::Collider2D>())
        myCollider = engine::Ref<engine::physics::Collider2D>(collider);
}

void NotDraw::Show() {
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetEnabled(true);
    SetZoneVisible(true);
}

void NotDraw::Hide() {
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetEnabled(false);
    SetZoneVisible(false);
}

void NotDraw::SetZoneVisible(bool visible) {
    // The striped zone tells the player where not to draw; once play begins it no longer applies.
    if (auto* picture = GetComponent<engine::render::SpriteRenderer>()) picture->SetEnabled(visible);
}

} // namespace game::actors
