/*
 * Moves a bee through launch, homing, bounce and stop. FlyToTarget sets the launch velocity and
 * timers; once StartCompleted sets isMove, FixedUpdate steers the body through Move, while Update
 * only turns the object. A collision stings, clears isMove so the bounce velocity can act, and
 * schedules MoveResume. Stop is final: the frame, physics and contact handlers all test stopped
 * first.
 */
#include "game/actors/bee.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"
#include "toolkit/rw_utils.h"

#include <cmath>

namespace game::actors {

using engine::Vec2;
using engine::Vec3;

// The angle is unsigned, so the cross product supplies the side. For f (1, 0) and d (0, -1) the
// cross product is -1 and the result is +90, which turns d onto f.
float BeeHeading(Vec2 f, Vec2 d) {
    float a = Vec2::Angle(f, d);
    float s = f.x * d.y - f.y * d.x >= 0 ? 1.0f : -1.0f;
    return -s * a;
}

engine::physics::Rigidbody2D* Bee::MyRigidbody() {
    if (!rb2D_)
        if (auto* rb = GetComponent<engine::physics::Rigidbody2D>())
            rb2D_ = engine::Ref<engine::physics::Rigidbody2D>(rb);
    return rb2D_.Get();
}

void Bee::SetVelocity(Vec2 value) {
    velocity = value;
    if (engine::physics::Rigidbody2D* rb = MyRigidbody()) rb->SetVelocity(value);
}

// Falls back to the origin when there is neither a smart point nor a dog, so Update and
// FixedUpdate check for a target before relying on it.
Vec3 Bee::TargetPosition() const {
    if (isSmart) return targetPosition;
    if (engine::GameObject* dog = dogTarget.Get()) return dog->GetTransform().Position();
    return {};
}

void Bee::ReadSmartTarget() {
    ActorHost* host = ActorHost::Current();
    if (!host) return;
    // Index 0 selects the stroke's contact point, any other index the dog's.
    Vec3 p = idTargetPosition == 0 ? host->BeeSmartTarget1() : host->BeeSmartTarget2();
    targetPosition = {p.x, p.y, 0};
}

void Bee::FlyToTarget(Vec2 _startVelocity, bool _flip, bool _isSmart,
                      std::vector<float> _listSmartTargetPercent) {
    dogTarget.Reset();
    isMove = false;
    flip = _flip;
    isSmart = _isSmart;
    listSmartTargetPercent = std::move(_listSmartTargetPercent);
    isStart = true;

    // Outside PLAY no target is chosen at launch; a normal bee then gets its dog from FixedUpdate
    // once play runs.
    if (CurrentGameState() == GAME_STATE::PLAY) {
        if (isSmart) {
            idTargetPosition = RW::Utilities::RWUtils::ProbabilityChoose(listSmartTargetPercent);
            ReadSmartTarget();
        } else if (ActorHost* host = ActorHost::Current()) {
            if (engine::GameObject* dog = host->RandomDog()) dogTarget = engine::Ref<engine::GameObject>(dog);
        }
    }
    SetVelocity(_startVelocity * speedStart);
    if (flip)
        if (engine::render::SpriteRenderer* s = sprite.Get()) {
            // Negates the current scale instead of setting a fixed one, so a second flipped launch
            // would undo the mirroring.
            Vec3 scale = s->GetTransform().LocalScale();
            s->GetTransform().SetLocalScale({-scale.x, scale.y, scale.z});
        }

    moveForward = engine::Random::Range(0, 100) < 50;
    bounceAngle = static_cast<float>(engine::Random::Range(angleBounceMin, angleBounceMax));
    timeBounceBack = engine::Random::Range(timeBounceBackMin, timeBounceBackMax);
    timeChangeDir = engine::Random::Range(timeChangeDirMin, timeChangeDirMax);

    // Ends the launch flight. Switching angleDirection from (0, 1) to (0, -1) also changes the
    // heading's reference by half a turn, just as Update starts facing the target instead of the
    // launch direction.
    Invoke("StartCompleted", flyTimeInit, [this] {
        isStart = false;
        isMove = true;
        speed = speedFly;
        angleDirection = {0, -1};
    });
    // Alternates the side of the normal to which later bounces deflect.
    InvokeRepeating("ChangeDirection", timeChangeDir, timeChangeDir, [this] { moveForward = !moveForward; });
}

void Bee::Start() {
    listeners_.Add(GAME_STATE::WIN, Core::Action(this, &Bee::OnWin));
    listeners_.Add(GAME_STATE::LOSE, Core::Action(this, &Bee::OnLose));
}

void Bee::Update() {
    if (stopped || CurrentGameState() != GAME_STATE::PLAY) return;
    // Read again on every update, so a smart bee follows the newest contact point.
    if (isSmart) ReadSmartTarget();
    Vec2 f;
    if (isStart) {
        f = {velocity.x, 0};
    } else {
        // A normal bee without a dog yet keeps its heading until its next physics step picks one.
        if (!isSmart && !dogTarget) return;
        Vec3 target = TargetPosition();
        Vec3 self = GetTransform().Position();
        f = {target.x - self.x, target.y - self.y};
    }
    GetTransform().SetLocalRotation(BeeHeading(f, angleDirection));
}

void Bee::FixedUpdate() {
    if (stopped || CurrentGameState() != GAME_STATE::PLAY) return;
    if (isSmart || dogTarget) {
        Move();
        return;
    }
    ActorHost* host = ActorHost::Current();
    engine::GameObject* dog = host ? host->RandomDog() : nullptr;
    if (!dog) {
        // No dog to chase ends this bee for good, since nothing here clears stopped. When a dog is
        // found, steering begins on the next physics step.
        Stop();
        return;
    }
    dogTarget = engine::Ref<engine::GameObject>(dog);
}

void Bee::Move() {
    if (!isMove) return;
    engine::physics::Rigidbody2D* rb = MyRigidbody();
    if (!rb) return;
    Vec3 d = TargetPosition() - GetTransform().Position();
    float length = d.Magnitude();
    // Guards the division when the bee is on its target; the velocity is then zero.
    Vec2 direction = length > 1e-5f ? Vec2{d.x / length, d.y / length} : Vec2{};
    // This overwrites the velocity on each step, which is why isMove must be off during a bounce.
    // The step length scales the speed: 150 with a 0.02 s step gives a velocity of 3.
    rb->SetVelocity(direction * speed * engine::Time::FixedDeltaTime());
}

bool Bee::Meets(const engine::GameObject* other) const {
    // Each bit stands for one layer: a mask of 7680 accepts layers 9 to 12.
    return (collisionLayerMask & (1u << other->Layer())) != 0;
}

bool Bee::Sting(engine::GameObject* other) {
    // One point from the bee that stung. Every receiver ignores a bee's damage after the first (a dog dies
    // once; a bee's kill list never names bees), so answering the sting once is what a swarm would do.
    TakeDamageReceiver* target = FindTakeDamage(other);
    if (target) target->TakeDamage(GetGameObject(), 1);
    return target != nullptr;
}

void Bee::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    if (stopped || !collision.gameObject) return;
    if (!Meets(collision.gameObject)) return;
    Sting(collision.gameObject);
    // Tests stopped again because the sting runs the receiver's code, which may lead to Stop;
    // bouncing after that would schedule a new timer.
    if (collision.contactCount == 0 || stopped) return;
    // A new hit during a bounce restarts the full delay instead of letting the earlier timer cut
    // it short.
    CancelInvoke("MoveResume");
    isMove = false;
    Invoke("MoveResume", timeBounceBack, [this] {
        isMove = true;
        // From the first bounce on the bee homes at speedBounce; speedFly is not restored.
        speed = speedBounce;
    });
    Vec2 normal = collision.GetContact(0).normal;
    // With the default range the bee leaves 40 to 50 degrees to one side of the contact normal,
    // the side set by moveForward.
    Vec2 bounced = engine::Rotate(normal, moveForward ? bounceAngle : -bounceAngle);
    if (engine::physics::Rigidbody2D* rb = MyRigidbody())
        rb->SetVelocity(bounced * static_cast<float>(bounceForce));
    bounceAngle = static_cast<float>(engine::Random::Range(angleBounceMin, angleBounceMax));
}

bool Bee::OnHitAreaTouch(engine::GameObject* owner, engine::physics::Collider2D*, Vec2) {
    if (stopped || !owner || !Meets(owner)) return false;
    return Sting(owner);
}

// The amount is ignored; only the source's tag decides, and one accepted hit kills.
void Bee::TakeDamage(engine::GameObject* _object, int) {
    // A bee can be offered its death more than once in one step (a hazard and the water together).
    if (!_object || GetGameObject()->IsDestroyPending()) return;
    if (!CheckItemKill(_object->Tag())) return;
    if (_object->CompareTag("Water"))
        CreateEffectDieWater();
    else
        CreateEffectDie();
    engine::Destroy(GetGameObject());
}

bool Bee::CheckItemKill(const std::string& _objTag) const {
    for (const std::string& tag : itemsKillTag)
        if (tag == _objTag) return true;
    return false;
}

namespace {
void LeaveEffect(const std::shared_ptr<engine::Prefab>& prefab, Vec3 position) {
    if (prefab) engine::Instantiate(*prefab, position, 0, nullptr);
}
} // namespace

void Bee::CreateEffectDie() {
    LeaveEffect(effectDiePrefab, GetTransform().Position());
}

void Bee::CreateEffectDieWater() {
    LeaveEffect(effectDieWaterPrefab, GetTransform().Position());
}

void Bee::OnDestroyThis() {
    engine::Destroy(GetGameObject());
}

void Bee::Stop() {
    // Drops the pending timers first, since a late StartCompleted or MoveResume would set isMove
    // again.
    CancelInvoke();
    stopped = true;
    isMove = false;
    if (auto* collider = GetComponent<engine::physics::CircleCollider2D>()) engine::Destroy(collider);
    if (engine::physics::Rigidbody2D* rb = MyRigidbody()) {
        // Stills the body before destroying it, so it doesn't drift or fall while destruction is
        // pending.
        rb->SetVelocity({});
        rb->SetGravityScale(0);
        rb->SetBodyType(engine::physics::RigidbodyType2D::Kinematic);
        engine::Destroy(rb);
    }
}

void Bee::OnDestroy() {
    // The listeners are bound to this bee, so they must leave the host's table before it is gone.
    listeners_.RemoveAll();
}

} // namespace game::actors
