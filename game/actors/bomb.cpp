/*
 * Runs a bomb from held to exploded, driven by the game state. Setup holds the body and refills
 * the countdown, OnPlay frees it, and Update then counts down to Explode. A touch by a tagged
 * object during PLAY goes to ExplodeAll instead. Both end in Blast, which pushes bodies, hurts
 * dogs and finally replaces the bomb with its effect.
 */
#include "game/actors/bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"
#include "game/actors/take_damage.h"

namespace game::actors {

void Bomb::Awake() {
    if (auto* body = GetComponent<engine::physics::Rigidbody2D>())
        rb = engine::Ref<engine::physics::Rigidbody2D>(body);
}

void Bomb::Start() {
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &Bomb::Setup));
    listeners_.Add(GAME_STATE::PLAY, Core::Action(this, &Bomb::OnPlay));
    // Arms the bomb at once, without waiting for a SETUP notification.
    Setup();
}

void Bomb::OnDestroy() {
    // The registered actions point at this bomb, so they must not outlive it.
    listeners_.RemoveAll();
}

void Bomb::Setup() {
    if (engine::physics::Rigidbody2D* body = rb.Get())
        body->SetBodyType(engine::physics::RigidbodyType2D::Kinematic);
    isPlay = false;
    timeCurrent = static_cast<float>(time);
    SetTime(time);
}

void Bomb::OnPlay() {
    isPlay = true;
    if (engine::physics::Rigidbody2D* body = rb.Get()) {
        body->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
}

void Bomb::Update() {
    if (isPlay) UpdateTime();
}

void Bomb::UpdateTime() {
    if (timeCurrent > 0) {
        timeCurrent -= engine::Time::DeltaTime();
        // The label shows whole seconds cut down, so 4.98 reads 4. The frame that takes the time
        // to zero or below still returns; the blast comes on the next update.
        SetTime(static_cast<int>(timeCurrent));
        return;
    }
    timeCurrent = 0;
    SetTime(0);
    // If Blast finds nothing in reach the bomb survives, and with the time held at 0 this is tried
    // again on each update.
    Explode();
}

void Bomb::SetTime(int _number) {
    if (engine::ui::Text* label = tmpTextTime.Get()) label->text = std::to_string(_number);
}

bool Bomb::CheckTag(engine::physics::Collider2D* _collider) const {
    return _collider && IsTagged(_collider->GetGameObject());
}

bool Bomb::IsTagged(const engine::GameObject* object) const {
    for (const std::string& tag : colliderTags)
        if (object->CompareTag(tag)) return true;
    return false;
}

void Bomb::OnTriggerEnter2D(engine::physics::Collider2D* other) {
    if (CurrentGameState() == GAME_STATE::PLAY && CheckTag(other)) ExplodeAll();
}

bool Bomb::OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider, engine::Vec2) {
    if (!collider || !collider->IsTrigger() || CurrentGameState() != GAME_STATE::PLAY) return false;
    if (!owner || !IsTagged(owner)) return false;
    ExplodeAll();
    return true;
}

void Bomb::Explode() {
    Blast(radius, false);
}

void Bomb::ExplodeAll() {
    Blast(radius * 10, true);
}

void Bomb::Blast(float reach, bool throughWalls) {
    // Destruction is only pending after the first blast, so a second touch in the same frame could
    // otherwise push, hurt and spawn the effect twice.
    if (GetGameObject()->IsDestroyPending()) return;
    engine::Vec2 centre = GetTransform().Position();
    std::vector<engine::physics::Collider2D*> hits =
        engine::physics::Physics2D::OverlapCircleAll(centre, reach, explodeLayer);
    if (hits.empty()) return;
    for (engine::physics::Collider2D* hit : hits) {
        engine::physics::Rigidbody2D* body = hit->AttachedRigidbody();
        if (!body) continue;
        engine::Vec2 difference = engine::Vec2(hit->GetTransform().Position()) - centre;
        // The offset is not normalised, so the push grows with distance: 2 units away at force 300
        // gives 600.
        body->AddForce(difference * force);
        if (!hit->GetGameObject()->CompareTag("Dog")) continue;
        // The timed blast must first prove a clear line to the dog; the touched one hurts the
        // receiver directly.
        if (!throughWalls) {
            TakeDamageDog(difference);
        } else if (TakeDamageReceiver* dog = FindTakeDamage(hit->GetGameObject())) {
            dog->TakeDamage(GetGameObject(), 1);
        }
    }
    CreateEffect();
}

void Bomb::TakeDamageDog(engine::Vec2 _dir) {
    float length = _dir.Magnitude();
    // A dog exactly at the bomb's centre gives no direction, and the zero vector avoids dividing
    // by zero.
    engine::Vec2 direction = length > 1e-5f ? _dir / length : engine::Vec2{};
    engine::Vec2 origin = GetTransform().Position();
    // The ray starts inside the bomb, so its own colliders (body and touch trigger) come first; the first
    // hit past them decides whether the dog is in the open.
    for (const engine::physics::RaycastHit2D& hit :
         engine::physics::Physics2D::RaycastAll(origin, direction, 20)) {
        engine::GameObject* object = hit.collider->GetGameObject();
        if (object == GetGameObject()) continue;
        if (object->CompareTag("Dog"))
            if (TakeDamageReceiver* dog = FindTakeDamage(object)) dog->TakeDamage(GetGameObject(), 1);
        return;
    }
}

void Bomb::CreateEffect() {
    if (explodePrefab) engine::Instantiate(*explodePrefab, GetTransform().Position(), 0, nullptr);
    engine::Destroy(GetGameObject());
}

} // namespace game::actors
