/*
 * Carries the dog from its held pose through fear to death or victory. Init resets it, OnPlay
 * frees the body and schedules the two later fear steps, and contacts are passed to the ActorHost
 * while they last. Damage and falling both lead to Die, which acts once and reports a loss only
 * during PLAY. The OnPlay overload with an anchor is separate: it ties the dog to a moving target,
 * which Update then follows.
 */
#include "game/actors/dog.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/camera.h"
#include "game/actors/actor_host.h"

#include <cmath>

namespace game::actors {

int FearStepSeconds(int time, int step) {
    // Any step other than 1 takes two thirds. Results are rounded to whole seconds: a countdown of
    // 10 gives 3 and 7.
    float share = step == 1 ? 0.33333334f : 0.6666667f;
    return static_cast<int>(std::lround(static_cast<float>(time) * share));
}

void Dog::Awake() {
    if (auto* body = GetComponent<engine::physics::Rigidbody2D>())
        rb = engine::Ref<engine::physics::Rigidbody2D>(body);
    if (auto* joint = GetComponent<engine::physics::TargetJoint2D>())
        joint2D = engine::Ref<engine::physics::TargetJoint2D>(joint);
    // An animation set in the authored fields wins; the search through the children, inactive ones
    // included, is only a fallback.
    if (!myAnim)
        if (auto* anim = GetComponentInChildren<DogAnimation>(true)) myAnim = engine::Ref<DogAnimation>(anim);
}

void Dog::Start() {
    listeners_.Add(GAME_STATE::WIN, Core::Action(this, &Dog::OnWin));
}

void Dog::OnDestroy() {
    listeners_.RemoveAll();
    // The delayed fear steps capture this dog, so none may stay scheduled once it is gone.
    CancelInvoke();
}

// Below the screen's bottom edge by this much, in world units, the dog is out of sight whatever its skin.
constexpr float kFallMargin = 1.5f;

bool Dog::FellOutOfSight() const {
    const engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return false;
    // Half the view height is the orthographic size: with the camera at y 0 and size 5 the edge is
    // -5, and the dog counts as fallen below -6.5.
    const float bottom = camera->GetTransform().Position().y - camera->orthographicSize;
    return GetTransform().Position().y < bottom - kFallMargin;
}

void Dog::Update() {
    if (!isDead && CurrentGameState() == GAME_STATE::PLAY && FellOutOfSight()) Die(nullptr, LoseCause::Fall);
    engine::physics::TargetJoint2D* joint = joint2D.Get();
    engine::GameObject* target = targetJoint.Get();
    // The joint stores a point, not an object, so the target's position is copied anew each frame.
    if (joint && joint->Enabled() && target) joint->SetTarget(target->GetTransform().Position());
}

void Dog::Init(int idle, bool isTick_, bool isRigidbody) {
    if (engine::physics::TargetJoint2D* joint = joint2D.Get()) {
        joint->SetAnchor({0, 0});
        // The joint stays off until the anchored OnPlay grips the dog.
        joint->SetEnabled(false);
    }
    isCreateItem = false;
    isDead = false;
    isTick = isTick_;
    if (engine::physics::Rigidbody2D* body = rb.Get())
        body->SetBodyType(isRigidbody ? engine::physics::RigidbodyType2D::Dynamic
                                      : engine::physics::RigidbodyType2D::Kinematic);
    if (DogAnimation* anim = myAnim.Get()) anim->PlayIdle(static_cast<DOG_ANIM_IDLE>(idle));
}

void Dog::OnPlay() {
    if (engine::physics::Rigidbody2D* body = rb.Get()) {
        body->SetBodyType(engine::physics::RigidbodyType2D::Dynamic);
        body->WakeUp();
    }
    if (DogAnimation* anim = myAnim.Get()) anim->PlayScared(0);
    ActorHost* host = ActorHost::Current();
    int time = host ? host->LevelTime() : 0;
    Invoke("PlayScared1", static_cast<float>(FearStepSeconds(time, 1)), [this] { PlayScared1(); });
    Invoke("PlayScared2", static_cast<float>(FearStepSeconds(time, 2)), [this] { PlayScared2(); });
}

void Dog::PlayScared1() {
    if (DogAnimation* anim = myAnim.Get()) anim->PlayScared(1);
}

void Dog::PlayScared2() {
    if (DogAnimation* anim = myAnim.Get()) anim->PlayScared(2);
}

void Dog::ReportContact(const engine::physics::Collision2D& collision) {
    if (!collision.collider || collision.contactCount == 0) return;
    // Only the last contact of a collision is reported, and since stay events report too, the
    // host's point is refreshed while the touch lasts.
    if (ActorHost* host = ActorHost::Current())
        host->UpdatePointDogCollision(collision.GetContact(collision.contactCount - 1).point);
}

void Dog::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    ReportContact(collision);
}

void Dog::OnCollisionStay2D(const engine::physics::Collision2D& collision) {
    ReportContact(collision);
}

void Dog::CreateMarker(const std::shared_ptr<engine::Prefab>& prefab) {
    // One flag covers both markers, so a dog that got its X gets no tick on a later WIN. Only Init
    // clears it, and dogs set up without isTick get neither.
    if (!isTick || isCreateItem || !prefab) return;
    isCreateItem = true;
    ActorHost* host = ActorHost::Current();
    engine::Instantiate(*prefab, GetTransform().Position(), 0, host ? host->LevelRoot() : nullptr);
}

void Dog::TakeDamage(engine::GameObject* source, int) {
    Die(source, LoseCauseOf(source));
}

void Dog::Die(engine::GameObject* source, LoseCause cause) {
    if (isDead) return;
    // Drops the fear steps still waiting, which would otherwise replace the death animation with a
    // scared one.
    CancelInvoke();
    isDead = true;
    if (DogAnimation* anim = myAnim.Get()) anim->PlayDie();
    CreateMarker(itemXPrefab);

    ActorHost* host = ActorHost::Current();
    bool listed = false;
    if (source)
        for (const std::string& tag : itemTags)
            listed = listed || source->CompareTag(tag);
    // Only a source tagged in itemTags, with an effect to show, removes the dog's object; after
    // other deaths it stays in the level. A fall has no source, so it never matches.
    if (listed && effectDiePrefab) {
        engine::Instantiate(*effectDiePrefab, GetTransform().Position(), 0, nullptr);
        if (host) host->KillDog(this);
        engine::Destroy(GetGameObject());
    }
    // Reached after removal as well, so a dog destroyed above still loses the level.
    if (host && host->GameState() == GAME_STATE::PLAY) host->DogDiedInPlay(cause);
}

void Dog::OnWin() {
    CreateMarker(itemTickPrefab);
    ActorHost* host = ActorHost::Current();
    if (DogAnimation* anim = myAnim.Get()) anim->PlayWin(host ? host->StarLevel() : 0);
}

void Dog::OnPlay(engine::Vec2 anchor, engine::GameObject* target) {
    engine::physics::TargetJoint2D* joint = joint2D.Get();
    if (!joint || !target) return;
    joint->SetAnchor(anchor);
    joint->SetTarget(target->GetTransform().Position());
    targetJoint = engine::Ref<engine::GameObject>(target);
    // Enabled last, once anchor and target are set, so the joint never pulls towards an old point.
    joint->SetEnabled(true);
}

} // namespace game::actors
