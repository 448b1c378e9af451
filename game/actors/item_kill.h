#pragma once
// ItemKill: the base of lethal items (magma, a thorn ball). From its first frame it follows the level's
// phases (Setup at SETUP, OnPlay at PLAY, Setup once at start). It hurts what touches it — by trigger
// overlap, or by solid collision when `isTrigger` is false, and a dog's hit area either way — in every
// state but SETUP and NONE, so a touch after WIN still damages.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/actors/actor_host.h"
#include "game/actors/hit_area_toucher.h"
#include "game/actors/take_damage.h"

#include <cstdint>

namespace engine::physics {
class Rigidbody2D;
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// A lethal item.
class ItemKill : public engine::Component, public HitAreaToucher {
public:
    bool isTrigger = true;
    std::uint32_t colliderLayerMask = 0;

    /// The set-up phase (nothing in the base).
    virtual void Setup() {}
    /// The play phase (nothing in the base).
    virtual void OnPlay() {}
    /// Hurts `_takeDamage` by one point from this item.
    virtual void OnColliderTakeDamage(TakeDamageReceiver* _takeDamage);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::physics::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    /// Over a dog's picture the item hurts it as it does on touching the dog's body.
    bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                        engine::Vec2 point) override;

    /// The fields every lethal item serialises.
    template <class T> static void DescribeKillFields(engine::FieldList<T>& f) {
        f("isTrigger", &ItemKill::isTrigger)("colliderLayerMask", &ItemKill::colliderLayerMask);
    }
    static void DescribeFields(engine::FieldList<ItemKill>& f) { DescribeKillFields(f); }

private:
    bool Touch(engine::GameObject* other, bool byTrigger);
    StateListeners listeners_;
};

/// Magma: solid while the player draws, a lethal trigger at PLAY.
class ItemMagma : public ItemKill {
public:
    void Awake() override;
    void Setup() override;
    void OnPlay() override;
    static void DescribeFields(engine::FieldList<ItemMagma>& f) { DescribeKillFields(f); }

private:
    engine::Ref<engine::physics::Collider2D> myCollider;
};

/// A pool of water: a trigger from the start. Its layers name bees alone, so a bee that flies in drowns
/// (its kill list names the "Water" tag) and a dog or a stroke passes in unharmed.
class ItemWater : public ItemKill {
public:
    static void DescribeFields(engine::FieldList<ItemWater>& f) { DescribeKillFields(f); }
};

/// A thorn ball: held while the player draws, falls at PLAY.
class ItemThornBall : public ItemKill {
public:
    void Awake() override;
    void Setup() override;
    void OnPlay() override;
    static void DescribeFields(engine::FieldList<ItemThornBall>& f) { DescribeKillFields(f); }

private:
    engine::Ref<engine::physics::Rigidbody2D> rb;
};

} // namespace game::actors
