#include "game/actors/dog_hit_area.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/hit_area_toucher.h"
#include "game/actors/level_dog.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The box's point nearest to `local`, both in the owner's local space.
engine::Vec2 Clamp(const HitBox& box, engine::Vec2 local) {
    const engine::Vec2 half = box.size * 0.5f;
    return {std::clamp(local.x, box.offset.x - half.x, box.offset.x + half.x),
            std::clamp(local.y, box.offset.y - half.y, box.offset.y + half.y)};
}

} // namespace

bool DogHitArea::OwnerIsDead() const {
    if (GetGameObject()->IsDestroyPending()) return true;
    const LevelDog* dog = GetComponent<LevelDog>();
    return dog && dog->IsDead();
}

bool DogHitArea::Touching(const engine::physics::Collider2D* collider) const {
    return std::any_of(touching_.begin(), touching_.end(),
                       [collider](const auto& c) { return c.Get() == collider; });
}

bool DogHitArea::Offer(engine::physics::Collider2D* collider, engine::Vec2 point) {
    // The same two objects that hear the collider's physics callbacks.
    engine::GameObject* self = collider->GetGameObject();
    engine::GameObject* bodyObject = nullptr;
    if (engine::physics::Rigidbody2D* body = collider->AttachedRigidbody())
        bodyObject = body->GetGameObject();
    engine::Ref<engine::physics::Collider2D> alive(collider);
    bool counted = false;
    for (engine::GameObject* target : {self, bodyObject == self ? nullptr : bodyObject}) {
        if (!target || !alive) continue;
        for (HitAreaToucher* toucher : target->GetComponents<HitAreaToucher>())
            if (alive) counted = toucher->OnHitAreaTouch(GetGameObject(), collider, point) || counted;
    }
    return counted;
}

void DogHitArea::FixedUpdate() {
    if (boxes.empty() || OwnerIsDead()) {
        touching_.clear();
        return;
    }
    const engine::Transform& t = GetTransform();
    const engine::Vec3 scale = t.LossyScale();
    const float angle = t.Rotation();
    // The dog's own shapes overlap most of its boxes: leaving them out before the shape test is most of what
    // a query costs. They are the colliders of its hierarchy (a collider attaches to a body above it); the
    // skip must not ask the physics world anything while the query walks it.
    const std::function<bool(const engine::physics::Collider2D&)> skipOwn =
        [&t](const engine::physics::Collider2D& c) { return c.GetTransform().IsChildOf(&t); };
    std::vector<engine::physics::Collider2D*> seen;
    std::vector<engine::Ref<engine::physics::Collider2D>> touching;
    for (const HitBox& box : boxes) {
        const engine::Vec2 centre = t.TransformPoint(box.offset);
        const engine::Vec2 size{std::abs(box.size.x * scale.x), std::abs(box.size.y * scale.y)};
        for (engine::physics::Collider2D* c :
             engine::physics::Physics2D::OverlapBoxAll(centre, size, angle, layerMask, skipOwn)) {
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            seen.push_back(c);
            engine::Ref<engine::physics::Collider2D> ref(c);
            if (Touching(c)) {
                touching.push_back(ref);
                continue;
            }
            const engine::Vec2 from = c->GetTransform().TransformPoint(c->Offset());
            const engine::Vec2 point = t.TransformPoint(Clamp(box, t.InverseTransformPoint(from)));
            if (Offer(c, point) && ref) touching.push_back(ref);
            // The first touch that hurts decides: whatever else overlaps finds a dead dog.
            if (OwnerIsDead()) {
                touching_.clear();
                return;
            }
        }
    }
    touching_ = std::move(touching);
}

void DogHitArea::OnDisable() {
    touching_.clear();
}
