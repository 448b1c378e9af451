/*
 * Forwards world-wide physics settings and queries to the active Simulation, which is looked up
 * afresh on each call. Without one, setters do nothing and getters and queries return a neutral
 * answer, so callers need no check of their own. Single-result overlap queries share the
 * simulation's list-returning methods with the "All" forms and differ by a flag that ends the
 * search at the first match.
 */
#include "engine/physics/physics2d.h"

#include "engine/physics/detail/checked_values.h"
#include "engine/physics/detail/simulation.h"

namespace engine::physics::Physics2D {
namespace {
using physics::Simulation;
}

Vec2 Gravity() {
    Simulation* sim = Simulation::Active();
    // The fallback equals the default gravity in PhysicsDef.
    return sim ? physics::FromB2(sim->World().GetGravity()) : Vec2{0, -9.81f};
}

void SetGravity(Vec2 gravity) {
    if (Simulation* sim = Simulation::Active())
        sim->World().SetGravity(physics::Bounded(physics::ToB2(gravity), physics::kMaxSpeed));
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    // An empty hit converts to false, so having no simulation reads as a miss.
    return sim ? sim->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    return sim ? sim->RaycastAll(origin, direction, distance, layerMask) : std::vector<RaycastHit2D>{};
}

Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    if (!sim) return nullptr;
    // The final true stops the search after one collider. With several under the point, the result
    // is the first the broad phase reports, not the nearest or topmost.
    auto found = sim->OverlapPoint(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    return sim ? sim->OverlapPoint(point, layerMask, false) : std::vector<Collider2D*>{};
}

Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    if (!sim) return nullptr;
    auto found = sim->OverlapCircle(center, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    return sim ? sim->OverlapCircle(center, radius, layerMask, false) : std::vector<Collider2D*>{};
}

Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    if (!sim) return nullptr;
    auto found = sim->OverlapBox(center, size, angle, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask) {
    Simulation* sim = Simulation::Active();
    return sim ? sim->OverlapBox(center, size, angle, layerMask, false) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask,
                                       const std::function<bool(const Collider2D&)>& skip) {
    Simulation* sim = Simulation::Active();
    // An empty std::function becomes a null pointer, because the collector tests only the pointer
    // and calling an empty function would throw. The pointer refers to the caller's object and is
    // used only during this call.
    return sim ? sim->OverlapBox(center, size, angle, layerMask, false, skip ? &skip : nullptr)
               : std::vector<Collider2D*>{};
}

std::vector<std::vector<Collider2D*>> OverlapBoxesAll(const std::vector<OverlapBoxDef>& boxes,
                                                      std::uint32_t layerMask,
                                                      const std::function<bool(const Collider2D&)>& skip) {
    Simulation* sim = Simulation::Active();
    // One empty list per box, so that indexing the result by box number works without a simulation
    // too.
    return sim ? sim->OverlapBoxes(boxes, layerMask, skip ? &skip : nullptr)
               : std::vector<std::vector<Collider2D*>>(boxes.size());
}

bool QueriesHitTriggers() {
    Simulation* sim = Simulation::Active();
    // Reports true without a simulation, matching the documented default.
    return !sim || sim->queriesHitTriggers;
}

void SetQueriesHitTriggers(bool hit) {
    if (Simulation* sim = Simulation::Active()) sim->queriesHitTriggers = hit;
}

void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (Simulation* sim = Simulation::Active()) sim->SetIgnore(a, b, ignore);
}

bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    Simulation* sim = Simulation::Active();
    // The order of the two colliders does not matter: IsIgnored sorts the pair before looking it
    // up.
    return sim && sim->IsIgnored(a, b);
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The simulation updates both layers' masks, keeping the matrix symmetric, and drops layers
    // outside 0 to 31.
    if (Simulation* sim = Simulation::Active()) sim->SetLayerIgnore(layer1, layer2, ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
    Simulation* sim = Simulation::Active();
    // The range check comes before the shift, since shifting a 32-bit mask by a negative count or
    // by 32 or more is undefined.
    if (!sim || layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    // A set bit means the layers collide, hence the negation: if bit 5 of layer 3's mask is clear,
    // the pair (3, 5) is ignored and this returns true.
    return !((sim->LayerMask(layer1) >> layer2) & 1u);
}

std::uint32_t GetLayerCollisionMask(int layer) {
    Simulation* sim = Simulation::Active();
    // An invalid layer collides with nothing, even without a simulation; a valid one then collides
    // with every layer.
    if (layer < 0 || layer > 31) return 0;
    return sim ? sim->LayerMask(layer) : AllLayers;
}

void SyncTransforms() {
    if (Simulation* sim = Simulation::Active()) sim->SyncTransforms();
}

} // namespace engine::physics::Physics2D
