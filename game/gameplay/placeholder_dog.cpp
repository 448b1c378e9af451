/*
 * Gives a dog a physics body that waits, falls and can be hurt. Init chooses whether the body is
 * held, OnPlay releases it, and collisions lead to TakeDamage, which ends the level through the
 * gameplay controller. On destruction the dog leaves the level's list.
 */
#include "game/gameplay/placeholder_dog.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision2d.h"
#include "game/gameplay/game_play_controller.h"

void PlaceholderDog::Awake() {
    body = engine::Ref<engine::physics::Rigidbody2D>(GetComponent<engine::physics::Rigidbody2D>());
}

void PlaceholderDog::Init(int /*idle*/, bool /*isShowTick*/, bool isRigidbody) {
    // A kinematic body ignores gravity, which keeps the dog in place while the player draws.
    if (engine::physics::Rigidbody2D* rb = body.Get())
        rb->SetBodyType(isRigidbody ? engine::physics::RigidbodyType2D::Dynamic
                                    : engine::physics::RigidbodyType2D::Kinematic);
}

void PlaceholderDog::OnPlay() {
    if (engine::physics::Rigidbody2D* rb = body.Get()) {
        rb->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        // A sleeping body would not start to fall by itself.
        rb->WakeUp();
    }
}

void PlaceholderDog::TakeDamage(engine::GameObject* source, int /*damage*/) {
    if (dead) return;
    GamePlayController* controller = GamePlayController::Instance();
    // Outside play (while drawing, after the result) a touch hurts nobody.
    if (!controller || controller->GameState() != GAME_STATE::PLAY) return;
    // Set before the state change, so further contacts return at the top and the loss is reported
    // once.
    dead = true;
    engine::Log::Info("dog hit by ", source ? source->Name() : std::string("?"));
    controller->SetGameState(GAME_STATE::LOSE);
}

void PlaceholderDog::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    // The contact point is passed on for every collision, ground included, before the tags are
    // looked at. Of several contacts the last one counts.
    if (GamePlayController* controller = GamePlayController::Instance();
        controller && collision.contactCount > 0)
        controller->UpdatePointDogCollision(collision.GetContact(collision.contactCount - 1).point);
    engine::GameObject* other = collision.gameObject;
    if (other && (other->CompareTag("Bee") || other->CompareTag("Item"))) TakeDamage(other, 1);
}

void PlaceholderDog::OnCollisionStay2D(const engine::physics::Collision2D& collision) {
    // A touch that began before play is ignored by TakeDamage; repeating the check while contact
    // lasts lets it count once play starts.
    OnCollisionEnter2D(collision);
}

void PlaceholderDog::OnDestroy() {
    if (LevelController* level = LevelController::Instance()) level->KillDog(this);
}
