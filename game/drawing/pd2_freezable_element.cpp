/*
 * Carries a body's motion across a pause: Awake caches the Rigidbody2D, enabling and disabling add
 * the element to the manager's freezables and take it out again, and the two velocity fields hold
 * the motion between Freeze and Unfreeze.
 */
#include "game/drawing/pd2_freezable_element.h"

#include "engine/core/game_object.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"

namespace JX_PhysicsDraw2D {

void PD2_FreezableElement::Awake() {
    _rigidbody2 = GetComponent<engine::physics::Rigidbody2D>();
}

void PD2_FreezableElement::OnEnable() {
    PD2_DrawingManager* manager = PD2_DrawingManager::Instance();
    if (!manager) return;
    PD2_Drawing* templ = manager->drawingTemplate.Get();
    // The stroke template's own object never joins the list; OnDisable makes no such check and
    // asks for removal regardless.
    if (templ && templ->GetGameObject() == GetGameObject()) return;
    manager->AddFreezable(this);
}

void PD2_FreezableElement::OnDisable() {
    if (PD2_DrawingManager* manager = PD2_DrawingManager::Instance()) manager->RemoveFreezable(this);
}

void PD2_FreezableElement::Freeze() {
    engine::physics::Rigidbody2D* body = _rigidbody2.Get();
    if (!body) return;
    // Read before the constraints go on. Another Freeze overwrites the pair, so Unfreeze restores
    // what the latest call read.
    _velocity = body->Velocity();
    _angularVelocity = body->AngularVelocity();
    body->SetConstraints(engine::physics::RigidbodyConstraints2D::FreezeAll);
}

void PD2_FreezableElement::Unfreeze() {
    engine::physics::Rigidbody2D* body = _rigidbody2.Get();
    if (!body || body->BodyType() == engine::physics::RigidbodyType2D::Static) return;
    body->SetConstraints(engine::physics::RigidbodyConstraints2D::None);
    body->SetVelocity(_velocity);
    body->SetAngularVelocity(_angularVelocity);
    body->WakeUp();
}

} // namespace JX_PhysicsDraw2D
