/*
 * Moves a spider through three phases: lowering at set-up, a dive at PLAY, and a climb back after
 * a catch or a miss. ItemSpider forwards the phases to its ItemSpiderCollider, whose Update does
 * the moving, and redraws the thread to follow it. The flags `isRun`, `isAttack` and `isMoveBack`
 * tell Move which phase is under way. A catch goes back up through `myParent` so that the
 * animation matches.
 */
#include "game/actors/item_spider.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/render/camera.h"
#include "game/actors/take_damage.h"
#include "game/drawing/target_joint.h"
#include "game/progression/play_area.h"

using game::drawing::TargetJoint;

namespace game::actors {

void SpiderAnimation::PlayMove() {
    if (!move.empty()) SetAnimation(move, true);
}

void SpiderAnimation::PlayAttack() {
    if (attack.empty()) return;
    SetAnimation(attack, false);
    // The climbing loop is queued behind the attack, so a catch needs no later call to switch
    // animations.
    AddAnimation(moveBack, true, 0);
}

void SpiderAnimation::PlayMoveBack() {
    if (!moveBack.empty()) SetAnimation(moveBack, true);
}

void ItemSpider::ToDefault() {
    if (ItemSpiderCollider* body = myCollider.Get()) body->Init(speedStart, speedAttack, offsetStart);
    if (SpiderAnimation* anim = myAnimation.Get()) anim->PlayMove();
}

void ItemSpider::OnPlay() {
    if (ItemSpiderCollider* body = myCollider.Get()) body->OnAttack();
}

void ItemSpider::OnAttack() {
    if (SpiderAnimation* anim = myAnimation.Get()) anim->PlayAttack();
}

void ItemSpider::UpdateLine() {
    engine::render::LineRenderer* line = lineRenderer.Get();
    ItemSpiderCollider* body = myCollider.Get();
    if (!line || !body) return;
    // The line only ever grows here, so point 0, the thread's fixed end, is left as it was
    // authored.
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(1, body->GetTransform().LocalPosition());
}

void ItemSpiderCollider::Init(float _speedStart, float _speedAttack, float _offsetStart) {
    speed = _speedStart;
    speedAttack = _speedAttack;
    offsetStart = _offsetStart;
    engine::Vec3 p = GetTransform().Position();
    // The lowered point is both the first target and the place to climb back to: from y = 10 with
    // an offset of 2, both are y = 8.
    posStart = posTarget = {p.x, p.y - offsetStart};
    isCollider = isAttacked = false;
    isRun = true;
    isAttack = false;
}

void ItemSpiderCollider::OnAttack() {
    speed = speedAttack;
    FindBoundaries(); // the level framed the camera after this body started
    // With `bottom` at -8 the dive ends at y = -7. If there is no main camera, the last known
    // `bottom` is used.
    posTarget = {GetTransform().Position().x, bottom + 1};
    isRun = isAttack = true;
}

void ItemSpiderCollider::FindBoundaries() {
    engine::render::Camera* camera = engine::render::Camera::Main();
    if (!camera) return;
    // From the camera itself: levels frame it below the origin, so the view is not centred on y = 0.
    height = game::progression::VisibleMax(*camera).y - game::progression::VisibleMin(*camera).y;
    bottom = game::progression::PlayAreaBottom(*camera);
}

void ItemSpiderCollider::Start() {
    FindBoundaries();
}

void ItemSpiderCollider::Update() {
    Move();
}

void ItemSpiderCollider::Move() {
    if (!isRun) return;
    engine::Vec3 p = GetTransform().Position();
    // The test asks which side of the target the body is on, because a frame's step seldom lands
    // exactly on it: at speed 3 and 0.02 s a step is 0.06 units.
    bool reached = isMoveBack ? p.y >= posTarget.y : p.y <= posTarget.y;
    if (reached) {
        isRun = false;
        // Only a dive that caught nothing turns round here. MoveBack clears `isAttack`, so the end
        // of the climb simply stops.
        if (isAttack) MoveBack();
        return;
    }
    float step = speed * engine::Time::DeltaTime();
    GetTransform().SetPosition({p.x, isMoveBack ? p.y + step : p.y - step, 0});
}

void ItemSpiderCollider::MoveBack() {
    isMoveBack = true;
    posTarget = posStart;
    isRun = true;
    isAttack = false;
    // After a pinned catch, PlayAttack has already queued the climbing loop; playing it now would
    // cut the attack short.
    if (!isAttacked)
        if (ItemSpider* spider = myParent.Get())
            if (SpiderAnimation* anim = spider->GetSpiderAnimation()) anim->PlayMoveBack();
}

void ItemSpiderCollider::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    if (!collision.gameObject) return;
    Grab(collision.gameObject,
         collision.GetContact(collision.contactCount > 0 ? collision.contactCount - 1 : 0).point);
}

bool ItemSpiderCollider::OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D*,
                                        engine::Vec2 point) {
    return owner && Grab(owner, point);
}

bool ItemSpiderCollider::Grab(engine::GameObject* other, engine::Vec2 contact) {
    // `isCollider` stays set after a catch until Init clears it, and `isAttack` limits grabs to
    // the dive, so touches while lowering or climbing do nothing.
    if (!isAttack || isCollider) return false;
    if ((layerMask & (1u << other->Layer())) == 0) return false;
    if (auto* pinnable = other->GetComponent<TargetJoint>()) {
        isAttacked = true;
        if (ItemSpider* spider = myParent.Get()) spider->OnAttack();
        // The contact is turned into the caught body's local space, so the pin stays on the same
        // spot of that body as it moves or turns.
        engine::Vec2 local = other->GetTransform().InverseTransformPoint(contact);
        pinnable->OnPlay(local, direction.Get() ? direction.Get() : GetGameObject());
    }
    if (TakeDamageReceiver* target = FindTakeDamage(other)) target->TakeDamage(GetGameObject(), 1);
    isCollider = true;
    isRun = false;
    // MoveBack sets `isRun` again, so it must come after the line that clears it.
    MoveBack();
    return true;
}

} // namespace game::actors
