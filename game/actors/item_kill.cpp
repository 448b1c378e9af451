/*
 * Passes damage from lethal items to whatever touches them. Trigger overlaps, solid contacts and
 * hit-area touches meet in Touch, which filters by game state and layer before it looks for a
 * damage receiver. Magma and the thorn ball reuse that path and change only how their physics
 * behaves between set-up and play.
 */
#include "game/actors/item_kill.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"

namespace game::actors {

void ItemKill::Start() {
    // Both handlers are virtual, so a member pointer to the base version still runs the override
    // in ItemMagma or ItemThornBall.
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &ItemKill::Setup));
    listeners_.Add(GAME_STATE::PLAY, Core::Action(this, &ItemKill::OnPlay));
    // Set-up also runs directly, so the item is prepared even if no SETUP change comes after it
    // has started listening.
    Setup();
}

void ItemKill::OnDestroy() {
    listeners_.RemoveAll();
}

void ItemKill::OnColliderTakeDamage(TakeDamageReceiver* _takeDamage) {
    if (_takeDamage) _takeDamage->TakeDamage(GetGameObject(), 1);
}

void ItemKill::OnTriggerEnter2D(engine::physics::Collider2D* other) {
    if (isTrigger && other) Touch(other->GetGameObject(), true);
}

void ItemKill::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    if (!isTrigger && collision.collider) Touch(collision.collider->GetGameObject(), false);
}

bool ItemKill::OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D*, engine::Vec2) {
    return Touch(owner, false);
}

// Returns true only when a damage receiver was found, which OnHitAreaTouch passes on to its
// caller; an object on a matching layer that cannot take damage gives false.
bool ItemKill::Touch(engine::GameObject* other, bool byTrigger) {
    GAME_STATE state = CurrentGameState();
    if (state == GAME_STATE::SETUP || state == GAME_STATE::NONE || !other) return false;
    if ((colliderLayerMask & (1u << other->Layer())) == 0) return false;
    if (byTrigger) engine::Log::Info("object: ", other->Name());
    TakeDamageReceiver* target = FindTakeDamage(other);
    if (target) OnColliderTakeDamage(target);
    return target != nullptr;
}

void ItemMagma::Awake() {
    if (auto* collider = GetComponent<engine::physics::Collider2D>())
        myCollider = engine::Ref<engine::physics::Collider2D>(collider);
}

// This changes the collider, not the item's own `isTrigger` field. With that field at its default
// of true, OnCollisionEnter2D ignores contacts with the solid magma, and damage starts with the
// overlaps after OnPlay.
void ItemMagma::Setup() {
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetIsTrigger(false);
}

void ItemMagma::OnPlay() {
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetIsTrigger(true);
}

void ItemThornBall::Awake() {
    if (auto* body = GetComponent<engine::physics::Rigidbody2D>())
        rb = engine::Ref<engine::physics::Rigidbody2D>(body);
}

void ItemThornBall::Setup() {
    if (engine::physics::Rigidbody2D* body = rb.Get())
        body->SetBodyType(engine::physics::RigidbodyType2D::Kinematic);
}

void ItemThornBall::OnPlay() {
    if (engine::physics::Rigidbody2D* body = rb.Get()) {
        // The body must be dynamic for gravity to move it; waking it then makes sure a sleeping
        // ball starts to fall.
        body->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
}

} // namespace game::actors
