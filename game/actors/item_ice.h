#pragma once
// ItemIce: a breakable block. Hit during PLAY by something on its layers, it shows its cracked picture,
// waits `timeDelayExplosion`, leaves its effect and disappears. ItemIceController gives a group of
// blocks (its children) common settings at set-up.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/actor_host.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game::actors {

/// One ice block.
class ItemIce : public engine::Component {
public:
    engine::Ref<engine::render::SpriteRenderer> sprIce;
    std::uint32_t colliderLayerMask = 0;
    std::shared_ptr<engine::render::Sprite> sprIceNormal, sprIceBreak;
    std::shared_ptr<engine::Prefab> effectExplosionPrefab;
    bool isExplosion = false;
    float timeDelayExplosion = 1;

    /// Takes the group's settings and shows the intact picture.
    void Setup(std::uint32_t _colliderLayerMask, float _timeDelay,
               std::shared_ptr<engine::render::Sprite> _sprNormal,
               std::shared_ptr<engine::render::Sprite> _sprBreak,
               std::shared_ptr<engine::Prefab> _explosionPrefab);
    /// Shows the intact or the cracked picture.
    void SetSpriteIce(bool _isNormal);
    /// Cracks, waits, leaves the effect and removes the block.
    engine::Routine Explosion();
    /// Breaks at once, without the state and layer checks.
    void OnCollider(engine::physics::Collider2D* _collider);

    void Awake() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;

    static void DescribeFields(engine::FieldList<ItemIce>& f) {
        f("sprIce", &ItemIce::sprIce)("colliderLayerMask", &ItemIce::colliderLayerMask)(
            "sprIceNormal", &ItemIce::sprIceNormal)("sprIceBreak", &ItemIce::sprIceBreak)(
            "effectExplosionPrefab", &ItemIce::effectExplosionPrefab)("timeDelayExplosion",
                                                                      &ItemIce::timeDelayExplosion);
    }

private:
    void Break();
};

/// Common settings for the ice blocks below it.
class ItemIceController : public engine::Component {
public:
    std::uint32_t colliderLayer = 0;
    std::shared_ptr<engine::render::Sprite> sprNormal, sprBreak;
    std::shared_ptr<engine::Prefab> explosionPrefab;
    float timeDelayExplosion = 1.5f;
    std::vector<engine::Ref<ItemIce>> items;

    /// Hands every live block the group's settings and resets it.
    void Setup();
    /// Authoring step: collects the ItemIce blocks among the active children.
    void LoadAssets();

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<ItemIceController>& f) {
        f("colliderLayer", &ItemIceController::colliderLayer)("sprNormal", &ItemIceController::sprNormal)(
            "sprBreak", &ItemIceController::sprBreak)("explosionPrefab", &ItemIceController::explosionPrefab)(
            "timeDelayExplosion", &ItemIceController::timeDelayExplosion)("items", &ItemIceController::items);
    }

private:
    StateListeners listeners_;
};

} // namespace game::actors
