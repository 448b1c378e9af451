#include "game/actors/not_draw.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

void NotDraw::Awake() {
    if (auto* collider = GetComponent<engine::Collider2D>())
        myCollider = engine::Ref<engine::Collider2D>(collider);
}

void NotDraw::Show() {
    if (engine::Collider2D* collider = myCollider.Get()) collider->SetEnabled(true);
}

void NotDraw::Hide() {
    if (engine::Collider2D* collider = myCollider.Get()) collider->SetEnabled(false);
}
