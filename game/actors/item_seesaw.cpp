#include "game/actors/item_seesaw.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"

using engine::physics::Rigidbody2D;
using engine::physics::RigidbodyType2D;

namespace game::actors {

void ItemSeesaw::ToDefault() {
    Rigidbody2D* body = Body();
    if (!body) return;
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body keeps the velocity it had and would glide on; held means still.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
}

void ItemSeesaw::OnPlay() {
    Rigidbody2D* body = Body();
    if (!body) return;
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->WakeUp();
}

} // namespace game::actors
