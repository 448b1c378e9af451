/*
 * Moves level items between their drawing state and their play state. The base class registers the
 * two phase methods and keeps the body; the derived items override those methods to change body
 * type, activity or collider. For the black hole, physics triggers and the dog's hit area both end
 * in Swallow, which does nothing unless isAttack is set.
 */
#include "game/actors/item_game_play.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"
#include "game/actors/take_damage.h"

namespace game::actors {

void ItemGamePlay::Awake() {
    if (auto* body = GetComponent<engine::physics::Rigidbody2D>())
        rb = engine::Ref<engine::physics::Rigidbody2D>(body);
}

void ItemGamePlay::OnEnable() {
    // The phase methods are virtual, so registering the base's pointers still runs the derived
    // item's overrides.
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &ItemGamePlay::ToDefault));
    listeners_.Add(GAME_STATE::PLAY, Core::Action(this, &ItemGamePlay::OnPlay));
    ToDefault();
}

void ItemGamePlay::OnDisable() {
    listeners_.RemoveAll();
}

void ItemBox::ToDefault() {
    if (engine::physics::Rigidbody2D* body = Body())
        body->SetBodyType(engine::physics::RigidbodyType2D::Kinematic);
}

void ItemBox::OnPlay() {
    if (engine::physics::Rigidbody2D* body = Body()) {
        body->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        // A body left asleep could hang in place instead of falling.
        body->WakeUp();
    }
}

void ItemNotDraw::ToDefault() {
    GetGameObject()->SetActive(true);
}

void ItemNotDraw::OnPlay() {
    GetGameObject()->SetActive(false);
}

void ItemBlackHole::Awake() {
    // This override replaces the base Awake, so without the call Body() would stay null.
    ItemGamePlay::Awake();
    if (auto* collider = GetComponent<engine::physics::Collider2D>())
        myCollider = engine::Ref<engine::physics::Collider2D>(collider);
}

void ItemBlackHole::ToDefault() {
    isAttack = false;
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetIsTrigger(false);
    if (engine::GameObject* magnet = objMagnet.Get()) magnet->SetActive(false);
    if (engine::GameObject* reach = objReach.Get()) reach->SetActive(true);
}

void ItemBlackHole::OnPlay() {
    isAttack = true;
    if (engine::physics::Collider2D* collider = myCollider.Get()) collider->SetIsTrigger(true);
    if (engine::GameObject* magnet = objMagnet.Get()) magnet->SetActive(true);
    if (engine::GameObject* reach = objReach.Get()) reach->SetActive(false);
}

void ItemBlackHole::OnTriggerEnter2D(engine::physics::Collider2D* other) {
    if (other) Swallow(other->GetGameObject());
}

bool ItemBlackHole::OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D*, engine::Vec2) {
    return Swallow(owner);
}

// Returns whether a damage receiver was found and hit. False before PLAY matters: the hit area
// offers an uncounted touch again each step, so a dog already over the hole is hurt once PLAY sets
// isAttack. True ends those offers until the two part.
bool ItemBlackHole::Swallow(engine::GameObject* other) {
    if (!isAttack || !other) return false;
    TakeDamageReceiver* target = FindTakeDamage(other);
    if (target) target->TakeDamage(GetGameObject(), 1);
    return target != nullptr;
}

} // namespace game::actors
