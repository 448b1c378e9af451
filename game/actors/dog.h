#pragma once
// Dog: the actor the player protects. It waits (held, or free when its marker says so) while the player
// draws, becomes a free body when play starts, grows more frightened at a third and two thirds of the
// countdown, and dies at the first damage (from what touches its body, or its picture through the
// DogHitArea beside it), or once it falls wholly out of sight below the screen during PLAY. Its death
// during PLAY loses the level, telling the level what killed it; damage in any other state still kills it
// but changes no result. On WIN a living dog celebrates by stars.
//
//   {"tag": "Dog", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"},
//    {"type": "TargetJoint2D", "enabled": false},
//    {"type": "Dog", "itemTags": ["Item"], "myAnim": {"$ref": "Anim"}, "itemTickPrefab": "Effects/Tick",
//    ...}]}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "game/actors/actor_host.h"
#include "game/actors/dog_animation.h"
#include "game/actors/level_dog.h"
#include "game/actors/take_damage.h"
#include "game/drawing/target_joint.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::physics {
class Rigidbody2D;
class TargetJoint2D;
} // namespace engine::physics

namespace game::actors {

/// The dog of a level.
class Dog : public engine::Component, public LevelDog, public game::drawing::TargetJoint {
public:
    std::vector<std::string> itemTags;
    std::shared_ptr<engine::Prefab> effectDiePrefab;
    std::shared_ptr<engine::Prefab> itemTickPrefab;
    std::shared_ptr<engine::Prefab> itemXPrefab;
    engine::Ref<DogAnimation> myAnim;

    bool isCreateItem = false;
    bool isDead = false;
    bool isTick = false;

    /// Prepares the dog at its spawn marker: idle pose (a DOG_ANIM_IDLE), held unless `isRigidbody`.
    void Init(int idle, bool isTick, bool isRigidbody) override;
    /// Play begins: a free body, and the fear sequence over the level's countdown.
    void OnPlay() override;
    /// True once the dog was hurt.
    bool IsDead() const override { return isDead; }
    /// Dies at the first call; loses the level only during PLAY, of the cause `source` stands for.
    void TakeDamage(engine::GameObject* source, int damage) override;
    /// Pins the dog at `anchor` (its local coordinates) to follow `target` (the spider's grip).
    void OnPlay(engine::Vec2 anchor, engine::GameObject* target) override;
    /// WIN: the survival tick and the win animation by stars.
    void OnWin();
    /// Second fear step.
    void PlayScared1();
    /// Third fear step.
    void PlayScared2();

    /// The dog's body, or nullptr.
    engine::physics::Rigidbody2D* Body() const { return rb.Get(); }
    /// The dog's joint, or nullptr.
    engine::physics::TargetJoint2D* Joint() const { return joint2D.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::physics::Collision2D& collision) override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<Dog>& f) {
        f("itemTags", &Dog::itemTags)("effectDiePrefab", &Dog::effectDiePrefab)(
            "itemTickPrefab", &Dog::itemTickPrefab)("itemXPrefab", &Dog::itemXPrefab)("myAnim", &Dog::myAnim);
    }

private:
    void ReportContact(const engine::physics::Collision2D& collision);
    void Die(engine::GameObject* source, LoseCause cause);
    /// True once the dog is wholly out of sight below the screen.
    bool FellOutOfSight() const;
    void CreateMarker(const std::shared_ptr<engine::Prefab>& prefab);
    engine::Ref<engine::physics::Rigidbody2D> rb;
    engine::Ref<engine::physics::TargetJoint2D> joint2D;
    engine::Ref<engine::GameObject> targetJoint;
    StateListeners listeners_;
};

/// Seconds after play begins of the second and third fear steps for a countdown of `time` seconds.
int FearStepSeconds(int time, int step);

} // namespace game::actors
