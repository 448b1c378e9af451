#pragma once
// ItemGamePlay: the base of items that follow the level's two phases. It registers ToDefault for SETUP
// and OnPlay for PLAY when enabled (and runs ToDefault at once), and removes both when disabled. Because
// it registers while the level object is being created, it also hears that level's SETUP announcement.
//
//   ItemBox        held while the player draws, falls at PLAY
//   ItemNotDraw    blocks drawing while the player draws, gone at PLAY
//   ItemBlackHole  solid while the player draws (strokes may rest on it), a lethal trigger at PLAY; its
//                  optional `objReach` child, a faint ring of how far it will pull, shows while the player
//                  draws and gives way to the pulling `objMagnet` at PLAY

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/actors/actor_host.h"
#include "game/actors/hit_area_toucher.h"

namespace engine::physics {
class Rigidbody2D;
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// A phase-driven level item.
class ItemGamePlay : public engine::Component {
public:
    /// The set-up phase (nothing in the base).
    virtual void ToDefault() {}
    /// The play phase (nothing in the base).
    virtual void OnPlay() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The object's body, or nullptr.
    engine::physics::Rigidbody2D* Body() const { return rb.Get(); }

private:
    engine::Ref<engine::physics::Rigidbody2D> rb;
    StateListeners listeners_;
};

/// A box: kinematic while the player draws, dynamic at PLAY.
class ItemBox : public ItemGamePlay {
public:
    void ToDefault() override;
    void OnPlay() override;
    static void DescribeFields(engine::FieldList<ItemBox>&) {}
};

/// An area that only blocks drawing: active while the player draws, deactivated at PLAY.
class ItemNotDraw : public ItemGamePlay {
public:
    void ToDefault() override;
    void OnPlay() override;
    static void DescribeFields(engine::FieldList<ItemNotDraw>&) {}
};

/// A black hole: solid while the player draws; at PLAY a trigger that hurts whatever enters it.
class ItemBlackHole : public ItemGamePlay, public HitAreaToucher {
public:
    engine::Ref<engine::GameObject> objMagnet;
    engine::Ref<engine::GameObject> objReach;
    bool isAttack = false;

    void ToDefault() override;
    void OnPlay() override;
    void Awake() override;
    void OnTriggerEnter2D(engine::physics::Collider2D* other) override;
    /// At PLAY a dog's picture that reaches the hole hurts the dog as its body does.
    bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                        engine::Vec2 point) override;

    static void DescribeFields(engine::FieldList<ItemBlackHole>& f) {
        f("objMagnet", &ItemBlackHole::objMagnet)("objReach", &ItemBlackHole::objReach);
    }

private:
    bool Swallow(engine::GameObject* other);
    engine::Ref<engine::physics::Collider2D> myCollider;
};

} // namespace game::actors
