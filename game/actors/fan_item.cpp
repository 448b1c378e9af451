/*
 * Switches a fan between its drawing look and its blowing look as the level state changes, and
 * pushes bodies that stay in a wind trigger. FanItem only toggles objects and animations; the
 * force itself comes from WindArea.
 */
#include "game/actors/fan_item.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"

namespace game::actors {

void FandAnimation::PlayIdle() {
    if (!idle.empty()) SetAnimation(idle, true);
}

void FandAnimation::PlayRun() {
    if (!run.empty()) SetAnimation(run, true);
}

void FanItem::Start() {
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &FanItem::Setup));
    listeners_.Add(GAME_STATE::PLAY, Core::Action(this, &FanItem::Play));
    // Gives the fan its set-up look at once, without waiting for a SETUP announcement.
    Setup();
}

void FanItem::OnDestroy() {
    listeners_.RemoveAll();
}

void FanItem::Setup() {
    if (engine::GameObject* w = wind.Get()) w->SetActive(false);
    if (engine::GameObject* preview = windPreview.Get()) preview->SetActive(true);
    if (FandAnimation* anim = myAnim.Get()) anim->PlayIdle();
}

void FanItem::Play() {
    if (engine::GameObject* w = wind.Get()) w->SetActive(true);
    if (engine::GameObject* preview = windPreview.Get()) preview->SetActive(false);
    if (FandAnimation* anim = myAnim.Get()) anim->PlayRun();
}

void WindArea::OnTriggerStay2D(engine::physics::Collider2D* other) {
    // The mask is tested against the layer of the collider's own object, not its body's: layer 3
    // needs the bit of value 8.
    if (!other || (layerMask & (1u << other->GetGameObject()->Layer())) == 0) return;
    engine::physics::Rigidbody2D* body = other->AttachedRigidbody();
    if (!body || body->BodyType() != engine::physics::RigidbodyType2D::Dynamic) return;
    engine::Vec2 push = GetTransform().TransformDirection(force);
    // The pull adds to `force`, so a pure magnet needs `force` at zero. Its direction is
    // normalized, so distance does not change its strength: centre (0, 0), body (3, 4) and pull 10
    // add (-6, -8).
    if (pull != 0) {
        engine::Vec2 towards = engine::Vec2(GetTransform().Position()) - body->Position();
        push += towards.Normalized() * pull;
    }
    body->AddForce(push);
}

} // namespace game::actors
