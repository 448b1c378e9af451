#pragma once
// Bomb: held while the player draws; at PLAY it falls, rolls and counts down its `time`, then blows up
// everything on `explodeLayer` within `radius`, hurting a dog only with nothing in between. Touched during
// PLAY by an object tagged in `colliderTags`, it blows up at once over ten times its radius and hurts
// every dog there, walls or not. Either way it leaves `explodePrefab` (an ExplosionBomb) behind.
//
//   {"type": "Bomb", "radius": 3, "time": 5, "explodeLayer": 2560, "colliderTags": ["Bee"],
//    "tmpTextTime": {"$ref": "Label", "component": "Text"}, "explodePrefab": "Effects/Explosion"}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/ui/text.h"
#include "game/actors/actor_host.h"
#include "game/actors/hit_area_toucher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::physics {
class Rigidbody2D;
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// A timed bomb.
class Bomb : public engine::Component, public HitAreaToucher {
public:
    float radius = 4;
    float force = 300;
    std::uint32_t explodeLayer = 0;
    std::vector<std::string> colliderTags;
    int time = 5;
    engine::Ref<engine::ui::Text> tmpTextTime;
    std::shared_ptr<engine::Prefab> explodePrefab;
    float timeCurrent = 0;
    bool isPlay = false;

    /// Armed: held, countdown full.
    void Setup();
    /// Counting: the bomb falls and its countdown runs.
    void OnPlay();
    /// One frame of the countdown; explodes once it has run out.
    void UpdateTime();
    /// Shows `_number` on the label.
    void SetTime(int _number);
    /// True when `_collider`'s object carries one of `colliderTags`.
    bool CheckTag(engine::physics::Collider2D* _collider) const;
    /// The timed blast over `radius` (nothing happens while nothing is in reach).
    void Explode();
    /// The touched blast over ten times `radius`; every dog in reach is hurt.
    void ExplodeAll();
    /// Hurts the dog along `_dir` when nothing stands between it and the bomb.
    void TakeDamageDog(engine::Vec2 _dir);
    /// Leaves the explosion effect and removes the bomb.
    void CreateEffect();
    /// The bomb's body, or nullptr.
    engine::physics::Rigidbody2D* Body() const { return rb.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::physics::Collider2D* other) override;
    /// A dog's picture reaching the bomb's trigger sets it off as the dog's body does.
    bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                        engine::Vec2 point) override;

    static void DescribeFields(engine::FieldList<Bomb>& f) {
        f("radius", &Bomb::radius)("force", &Bomb::force)("explodeLayer", &Bomb::explodeLayer)(
            "colliderTags", &Bomb::colliderTags)("time", &Bomb::time)("tmpTextTime", &Bomb::tmpTextTime)(
            "explodePrefab", &Bomb::explodePrefab);
    }

private:
    void Blast(float reach, bool throughWalls);
    bool IsTagged(const engine::GameObject* object) const;
    engine::Ref<engine::physics::Rigidbody2D> rb;
    StateListeners listeners_;
};

} // namespace game::actors
