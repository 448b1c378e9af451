/*
 * Runs the life of a breakable ice block and hands shared settings to a group of them. The
 * controller applies its settings to the blocks in `items` when it starts and again at each SETUP,
 * which puts a block back to its intact picture and ready to break. A contact in PLAY, or a direct
 * OnCollider call, leads to Break, which starts the timed Explosion routine. That routine ends by
 * destroying the block's object.
 */
#include "game/actors/item_ice.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/actors/actor_host.h"

namespace game::actors {

void ItemIce::Awake() {
    // A renderer already set in the serialised fields is kept; the block's own renderer is only
    // the fallback.
    if (!sprIce)
        if (auto* sprite = GetComponent<engine::render::SpriteRenderer>())
            sprIce = engine::Ref<engine::render::SpriteRenderer>(sprite);
}

void ItemIce::Setup(std::uint32_t _colliderLayerMask, float _timeDelay,
                    std::shared_ptr<engine::render::Sprite> _sprNormal,
                    std::shared_ptr<engine::render::Sprite> _sprBreak,
                    std::shared_ptr<engine::Prefab> _explosionPrefab) {
    colliderLayerMask = _colliderLayerMask;
    timeDelayExplosion = _timeDelay;
    sprIceNormal = std::move(_sprNormal);
    sprIceBreak = std::move(_sprBreak);
    effectExplosionPrefab = std::move(_explosionPrefab);
    isExplosion = false;
    SetSpriteIce(true);
}

void ItemIce::SetSpriteIce(bool _isNormal) {
    if (engine::render::SpriteRenderer* sprite = sprIce.Get())
        sprite->sprite = _isNormal ? sprIceNormal : sprIceBreak;
}

void ItemIce::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    // `isExplosion` stays true through the wait, so a second contact in that time starts no second
    // routine.
    if (CurrentGameState() != GAME_STATE::PLAY || !collision.collider || isExplosion) return;
    // The mask holds one bit per layer: an object on layer 3 gives 1 << 3 = 8, so a mask of 8
    // breaks the block and a mask of 4 ignores the contact.
    if ((colliderLayerMask & (1u << collision.collider->GetGameObject()->Layer())) == 0) return;
    Break();
}

void ItemIce::OnCollider(engine::physics::Collider2D*) {
    Break();
}

void ItemIce::Break() {
    isExplosion = true;
    StartCoroutine(Explosion());
}

engine::Routine ItemIce::Explosion() {
    SetSpriteIce(false);
    co_await engine::WaitForSeconds{timeDelayExplosion};
    // The position is read after the wait and before the object goes; without a prefab the block
    // still disappears, just with no effect.
    if (effectExplosionPrefab)
        engine::Instantiate(*effectExplosionPrefab, GetTransform().Position(), 0, nullptr);
    engine::Destroy(GetGameObject());
}

void ItemIceController::Start() {
    listeners_.Add(GAME_STATE::SETUP, Core::Action(this, &ItemIceController::Setup));
    Setup();
}

void ItemIceController::OnDestroy() {
    // The listener is bound to this controller, so it has to be dropped before the controller
    // goes.
    listeners_.RemoveAll();
}

void ItemIceController::Setup() {
    for (const auto& item : items)
        if (ItemIce* ice = item.Get())
            ice->Setup(colliderLayer, timeDelayExplosion, sprNormal, sprBreak, explosionPrefab);
}

void ItemIceController::LoadAssets() {
    // Clearing first keeps a repeated run from listing the same block twice.
    items.clear();
    for (ItemIce* ice : GetGameObject()->GetComponentsInChildren<ItemIce>(false))
        items.emplace_back(ice);
}

} // namespace game::actors
