#include "game/actors/dog_hit_area.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/hit_area_toucher.h"
#include "game/actors/level_dog.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game::actors {

namespace {

// The box's point nearest to `local`, both in the owner's local space.
engine::Vec2 Clamp(const HitBox& box, engine::Vec2 local) {
    const engine::Vec2 half = box.size * 0.5f;
    return {std::clamp(local.x, box.offset.x - half.x, box.offset.x + half.x),
            std::clamp(local.y, box.offset.y - half.y, box.offset.y + half.y)};
}

// Whether a touch of the collider could be heard: a HitAreaToucher sits on its object or above it (where
// its body is). A superset of the two objects Offer asks, found without the physics world.
bool MayHear(const engine::physics::Collider2D& collider) {
    for (const engine::Transform* at = &collider.GetTransform(); at; at = at->Parent())
        if (at->GetGameObject()->GetComponent<HitAreaToucher>()) return true;
    return false;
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

bool DogHitArea::Offer(engine::physics::Collider2D* collider, engine::Vec2 point, bool& heard) {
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
            if (alive) {
                heard = true;
                counted = toucher->OnHitAreaTouch(GetGameObject(), collider, point) || counted;
            }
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
    // The dog's own shapes overlap most of its boxes, and the ground under its feet overlaps some: leaving
    // out, before the shape test, what no touch could come from is most of what a query costs. The dog's
    // shapes are the colliders of its hierarchy (a collider attaches to a body above it); a collider with
    // no toucher on its object or above it would hear nothing. The skip must not ask the physics world
    // anything while the query walks it.
    const std::function<bool(const engine::physics::Collider2D&)> skip =
        [&t](const engine::physics::Collider2D& c) { return c.GetTransform().IsChildOf(&t) || !MayHear(c); };
    // The dog's placement, read again after any touch that something heard: it may have moved the dog.
    engine::Affine2 toWorld = t.LocalToWorld(), toLocal = toWorld.Inverse();
    std::vector<engine::physics::Physics2D::OverlapBoxDef> defs;
    defs.reserve(boxes.size());
    for (const HitBox& box : boxes)
        defs.push_back({toWorld.Apply(box.offset),
                        {std::abs(box.size.x * scale.x), std::abs(box.size.y * scale.y)},
                        angle});
    // One broad-phase walk for every box. A touch that something heard may have changed the world (a bee
    // stung and died), so the boxes after it ask again, as they would have one by one.
    std::vector<std::vector<engine::physics::Collider2D*>> overlaps =
        engine::physics::Physics2D::OverlapBoxesAll(defs, layerMask, skip);
    bool heard = false;
    std::vector<engine::physics::Collider2D*> seen;
    std::vector<engine::Ref<engine::physics::Collider2D>> touching;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const HitBox& box = boxes[i];
        if (heard)
            overlaps[i] = engine::physics::Physics2D::OverlapBoxAll(toWorld.Apply(box.offset), defs[i].size,
                                                                    angle, layerMask, skip);
        for (engine::physics::Collider2D* c : overlaps[i]) {
            if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
            seen.push_back(c);
            engine::Ref<engine::physics::Collider2D> ref(c);
            if (Touching(c)) {
                touching.push_back(ref);
                continue;
            }
            const engine::Vec2 from = c->GetTransform().TransformPoint(c->Offset());
            const engine::Vec2 point = toWorld.Apply(Clamp(box, toLocal.Apply(from)));
            bool heardNow = false;
            if (Offer(c, point, heardNow) && ref) touching.push_back(ref);
            // The first touch that hurts decides: whatever else overlaps finds a dead dog.
            if (OwnerIsDead()) {
                touching_.clear();
                return;
            }
            if (heardNow) {
                heard = true;
                toWorld = t.LocalToWorld();
                toLocal = toWorld.Inverse();
            }
        }
    }
    touching_ = std::move(touching);
}

void DogHitArea::OnDisable() {
    touching_.clear();
}

} // namespace game::actors
