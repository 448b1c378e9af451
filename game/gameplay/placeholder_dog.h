#pragma once
// PlaceholderDog: a plain body that stands in for the dog until the real one exists. It is held in place
// until play begins (unless spawned free), then falls like any body; anything tagged "Bee" or "Item"
// that touches it hurts it, and a dog hurt during play loses the level.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/level_dog.h"

/// The stand-in dog.
class PlaceholderDog : public engine::Component, public LevelDog {
public:
    void Init(int idle, bool isShowTick, bool isRigidbody) override;
    void OnPlay() override;
    bool IsDead() const override { return dead; }
    void TakeDamage(engine::GameObject* source, int damage) override;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::physics::Collision2D& collision) override;

private:
    engine::Ref<engine::physics::Rigidbody2D> body;
    bool dead = false;
};
