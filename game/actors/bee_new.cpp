/*
 * Steers a body towards a target on each physics step and pauses the steering after a collision.
 * FixedUpdate sets the velocity only while isMove is true. OnCollisionEnter2D clears that flag and
 * throws the body off, and a delayed call sets it again with speedBounce as the new speed.
 */
#include "game/actors/bee_new.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/bee.h"

namespace game::actors {

void BeeNew::Awake() {
    if (auto* body = GetComponent<engine::physics::Rigidbody2D>())
        rb2D = engine::Ref<engine::physics::Rigidbody2D>(body);
}

void BeeNew::Start() {
    moveForward = engine::Random::Range(0, 100) < 50;
}

void BeeNew::FixedUpdate() {
    engine::GameObject* goal = target.Get();
    if (!goal) {
        GetTransform().SetLocalRotation(0);
        return;
    }
    engine::Vec2 f = engine::Vec2(goal->GetTransform().Position()) - engine::Vec2(GetTransform().Position());
    if (isMove)
        if (engine::physics::Rigidbody2D* body = rb2D.Get()) {
            float length = f.Magnitude();
            // On top of the target the zero vector replaces a division by zero, and the body
            // stops.
            engine::Vec2 direction = length > 1e-5f ? f / length : engine::Vec2{};
            body->SetVelocity(direction * speed * engine::Time::FixedDeltaTime());
        }
    GetTransform().SetLocalRotation(BeeHeading(f, {0, -1}));
}

void BeeNew::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    engine::Log::Info(GetGameObject()->Name(), "-bounce back");
    isMove = false;
    // A second hit during the wait restarts it, so the older call cannot cut the newer bounce
    // short.
    CancelInvoke("MoveResume");
    Invoke("MoveResume", timeBouceBack, [this] {
        isMove = true;
        speed = speedBounce;
    });
    if (collision.contactCount == 0) return;
    engine::Vec2 bounced =
        engine::Rotate(collision.GetContact(0).normal, moveForward ? bounceAngle : -bounceAngle);
    if (engine::physics::Rigidbody2D* body = rb2D.Get()) body->SetVelocity(bounced * 6.0f);
}

} // namespace game::actors
