#pragma once
// ItemSpider: a spider on a thread above the play area. While the player draws it lowers itself by
// `offsetStart`; at PLAY it drops towards the bottom of the view, grabs the first body of its layers it
// touches (a stroke or a dog), pins it to its `direction` point through that body's target joint, hurts it
// when it can take damage, and climbs back to its rest point dragging the body along. One catch per dive.
//
//   Spider (ItemSpider, LineRenderer: the thread, point 0 authored)
//     Body (ItemSpiderCollider, kinematic Rigidbody2D, CircleCollider2D)
//       Grip (the `direction` point)

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "game/actors/hit_area_toucher.h"
#include "game/actors/item_game_play.h"
#include "toolkit/setup_animation.h"

#include <cstdint>
#include <string>

namespace game::actors {

class ItemSpider;

/// The spider's looks.
class SpiderAnimation : public RW::Tools::SetupAnimation {
public:
    std::string move, attack, moveBack;

    /// Loops `move`.
    void PlayMove();
    /// Plays `attack` once, then loops `moveBack`.
    void PlayAttack();
    /// Loops `moveBack`.
    void PlayMoveBack();

    static void DescribeFields(engine::FieldList<SpiderAnimation>& f) {
        f("move", &SpiderAnimation::move)("attack", &SpiderAnimation::attack)("moveBack",
                                                                              &SpiderAnimation::moveBack);
    }
};

/// The spider's moving body.
class ItemSpiderCollider : public engine::Component, public HitAreaToucher {
public:
    engine::Ref<ItemSpider> myParent;
    std::uint32_t layerMask = 0;
    engine::Ref<engine::GameObject> direction;
    float speed = 0, speedAttack = 0, offsetStart = 0;
    bool isRun = false, isAttack = false, isCollider = false, isMoveBack = false, isAttacked = false;
    engine::Vec2 posStart, posTarget;
    float height = 0;  // the visible world height
    float bottom = -8; // the foot of the play area (the banner's top edge)

    /// Set-up: lowers the body by `_offsetStart` at `_speedStart`.
    void Init(float _speedStart, float _speedAttack, float _offsetStart);
    /// Play: dives towards one unit above the foot of the play area.
    void OnAttack();
    /// One frame of movement.
    void Move();
    /// Climbs back to the rest point.
    void MoveBack();
    /// Measures the visible height and the play area's foot through the main camera.
    void FindBoundaries();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    /// Diving onto a dog's picture grabs and hurts the dog as touching its body does, pinned at `point`.
    bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                        engine::Vec2 point) override;

    static void DescribeFields(engine::FieldList<ItemSpiderCollider>& f) {
        f("myParent", &ItemSpiderCollider::myParent)("layerMask", &ItemSpiderCollider::layerMask)(
            "direction", &ItemSpiderCollider::direction);
    }

private:
    bool Grab(engine::GameObject* other, engine::Vec2 contact);
};

/// The spider hazard.
class ItemSpider : public ItemGamePlay {
public:
    engine::Ref<ItemSpiderCollider> myCollider;
    engine::Ref<engine::render::LineRenderer> lineRenderer;
    engine::Ref<SpiderAnimation> myAnimation;
    float speedStart = 6;
    float speedAttack = 3;
    float offsetStart = 2;

    void ToDefault() override;
    void OnPlay() override;
    /// Plays the catch animation.
    void OnAttack();
    /// Keeps the thread's end on the body.
    void UpdateLine();
    /// The spider's animations, or nullptr.
    SpiderAnimation* GetSpiderAnimation() const { return myAnimation.Get(); }

    void Update() override { UpdateLine(); }

    static void DescribeFields(engine::FieldList<ItemSpider>& f) {
        f("myCollider", &ItemSpider::myCollider)("lineRenderer", &ItemSpider::lineRenderer)(
            "myAnimation", &ItemSpider::myAnimation)("speedStart", &ItemSpider::speedStart)(
            "speedAttack", &ItemSpider::speedAttack)("offsetStart", &ItemSpider::offsetStart);
    }
};

} // namespace game::actors
