#pragma once
// Bee: the level's attacker. A hive launches it with a start velocity; after the launch flight it homes in
// on a dog (or, when smart, on where a stroke or the dog last touched something) and bounces off whatever
// it hits at a random angle. Hitting something that takes damage, or flying into a dog's hit area (its
// picture, past its solid boxes), deals that target one point. A bee dies only from a source tagged in its
// kill list; on WIN every bee stops in mid-air.
//
//   {"type": "Bee", "collisionLayerMask": 7680, "itemsKillTag": ["Water", "Item"],
//    "speedStart": 1, "speedFly": 150, "speedBounce": 120, "sprite": {"$ref": "Sprite"}}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/actor_host.h"
#include "game/actors/hit_area_toucher.h"
#include "game/actors/take_damage.h"
#include "game/progression/bee_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::physics {
class Rigidbody2D;
} // namespace engine::physics

namespace game::actors {

/// The attacking bee.
class Bee : public engine::Component, public TakeDamageReceiver, public HitAreaToucher {
public:
    std::uint32_t collisionLayerMask = 0;
    std::shared_ptr<engine::Prefab> effectDiePrefab;
    std::shared_ptr<engine::Prefab> effectDieWaterPrefab;
    std::vector<std::string> itemsKillTag;
    engine::Ref<engine::render::SpriteRenderer> sprite;
    float speedStart = 1;
    float speedFly = 150;
    float speedBounce = 150;
    int bounceForce = 10;
    int angleBounceMin = 40;
    int angleBounceMax = 50;
    float flyTimeInit = 1;
    float timeBounceBackMin = 0.2f;
    float timeBounceBackMax = 0.4f;
    float timeChangeDirMin = 3;
    float timeChangeDirMax = 5;

    /// Launches the bee; the hive calls it once, right after creating it.
    void FlyToTarget(engine::Vec2 _startVelocity, bool _flip, bool _isSmart,
                     std::vector<float> _listSmartTargetPercent);
    /// Dies when `_object`'s tag is in the kill list (with the "Water" effect for water); otherwise nothing.
    void TakeDamage(engine::GameObject* _object, int _damage) override;
    /// Destroys the bee's object (the hive's reset).
    void OnDestroyThis();
    /// Freezes the bee where it is: no body, no collider, no more damage.
    void Stop();
    /// WIN: stops the bee.
    void OnWin() { Stop(); }
    /// LOSE: the bee keeps flying.
    void OnLose() {}
    /// True when `_objTag` is one of the kill tags.
    bool CheckItemKill(const std::string& _objTag) const;
    /// Leaves the normal death effect at the bee's position.
    void CreateEffectDie();
    /// Leaves the water death effect at the bee's position.
    void CreateEffectDieWater();

    /// Targets a contact point instead of a dog.
    bool IsSmart() const { return isSmart; }
    /// The launch velocity.
    engine::Vec2 Velocity() const { return velocity; }
    /// Sets the launch velocity and the body's velocity.
    void SetVelocity(engine::Vec2 value);
    /// The point the bee homes in on (a smart bee's contact point or its dog's position).
    engine::Vec3 TargetPosition() const;
    /// The bee's body, looked up on first use.
    engine::physics::Rigidbody2D* MyRigidbody();

    // Run-time state, public for the hive and for tests.
    bool isSmart = false;
    int idTargetPosition = 0;
    engine::Vec3 targetPosition;
    engine::Ref<engine::GameObject> dogTarget;
    std::vector<float> listSmartTargetPercent;
    bool isStart = false;
    bool isMove = false;
    bool stopped = false;
    engine::Vec2 velocity;
    engine::Vec2 angleDirection{0, 1};
    float speed = 0;
    bool moveForward = false;
    float bounceAngle = 0;
    float timeBounceBack = 0;
    float timeChangeDir = 0;
    bool flip = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    /// A flying bee over a dog's picture stings it as if it had hit the dog's body, without bouncing.
    bool OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D* collider,
                        engine::Vec2 point) override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<Bee>& f) {
        f("collisionLayerMask", &Bee::collisionLayerMask)("effectDiePrefab", &Bee::effectDiePrefab)(
            "effectDieWaterPrefab", &Bee::effectDieWaterPrefab)("itemsKillTag", &Bee::itemsKillTag)(
            "sprite", &Bee::sprite)("speedStart", &Bee::speedStart)("speedFly", &Bee::speedFly)(
            "speedBounce", &Bee::speedBounce)("bounceForce", &Bee::bounceForce)(
            "angleBounceMin", &Bee::angleBounceMin)("angleBounceMax",
                                                    &Bee::angleBounceMax)("flyTimeInit", &Bee::flyTimeInit)(
            "timeBounceBackMin", &Bee::timeBounceBackMin)("timeBounceBackMax", &Bee::timeBounceBackMax)(
            "timeChangeDirMin", &Bee::timeChangeDirMin)("timeChangeDirMax", &Bee::timeChangeDirMax);
    }

private:
    void ReadSmartTarget();
    bool Meets(const engine::GameObject* other) const;
    bool Sting(engine::GameObject* other);
    void Move();
    engine::Ref<engine::physics::Rigidbody2D> rb2D_;
    StateListeners listeners_;
};

/// Heading rule shared by both bee kinds: the z rotation (degrees) that turns `d` onto `f`.
float BeeHeading(engine::Vec2 f, engine::Vec2 d);

} // namespace game::actors
