// World queries, collision ignoring and the layer collision matrix.

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Long enough for any level, short enough for float precision along the ray.
constexpr float kMaxRayDistance = 1e5f;

ColliderRecord* FixtureRecord(const b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Filter shared by the ray and overlap callbacks. A fixture without a record never passes,
// whatever the mask.
bool Accept(const b2Fixture* f, std::uint32_t mask, bool hitTriggers) {
    const ColliderRecord* r = FixtureRecord(f);
    if (!r) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    // Layer 3 tests bit 3, so mask 8 lets it through. The & 31 keeps the shift below 32, since a
    // wider shift of a 32-bit value is undefined.
    return (mask >> (r->collider->GetGameObject()->Layer() & 31)) & 1u;
}

Rigidbody2D* BodyOf(const ColliderRecord* r) {
    return r && r->attached ? r->attached->rb : nullptr;
}

// Gathers one hit per collider along a ray. Returning the fraction would make Box2D shorten the
// ray and drop colliders behind the hit, which RaycastAll also has to report.
struct RayCollector final : b2RayCastCallback {
    std::uint32_t mask;
    bool triggers;
    std::vector<RaycastHit2D>* hits;
    float distance;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accept(f, mask, triggers)) return -1; // ignore and go on
        const ColliderRecord* r = FixtureRecord(f);
        for (RaycastHit2D& h : *hits)
            if (h.collider == r->collider) {
                // A collider can own several fixtures, such as the convex pieces of a polygon. The
                // nearest one counts, so pieces met at 0.6 and then 0.4 leave one hit at 0.4.
                if (fraction < h.fraction)
                    h.fraction = fraction, h.point = FromB2(point), h.normal = FromB2(normal);
                return 1;
            }
        RaycastHit2D hit;
        hit.collider = r->collider;
        hit.rigidbody = BodyOf(r);
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hits->push_back(hit);
        return 1; // keep collecting: Box2D reports hits in no particular order
    }
};

// Collects colliders whose fixtures come up in a box query. The box only preselects; `test`
// decides on the exact shape. Box2D goes on with the query on true and ends it on false.
template <class Test> struct AabbCollector final : b2QueryCallback {
    AabbCollector(std::uint32_t m, bool t, bool first, Test fn, std::vector<Collider2D*>* out,
                  const std::function<bool(const Collider2D&)>* skipped = nullptr)
        : mask(m), triggers(t), firstOnly(first), test(fn), found(out), skip(skipped) {}
    std::uint32_t mask;
    bool triggers;
    bool firstOnly;
    Test test;
    std::vector<Collider2D*>* found;
    const std::function<bool(const Collider2D&)>* skip;
    bool ReportFixture(b2Fixture* f) override {
        if (!Accept(f, mask, triggers)) return true;
        Collider2D* c = FixtureRecord(f)->collider;
        // Skips a collider already found through another fixture before the exact test runs. One
        // whose fixture failed the test is not listed, so its other fixtures still get their
        // chance.
        if (std::find(found->begin(), found->end(), c) != found->end()) return true;
        if (skip && (*skip)(*c)) return true;
        if (!test(f)) return true;
        found->push_back(c);
        return !firstOnly;
    }
};

// Every collider whose shapes overlap `query` (in world space), in the broad phase's order.
std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& query, std::uint32_t mask, bool triggers,
                                      bool firstOnly,
                                      const std::function<bool(const Collider2D&)>* skip = nullptr) {
    std::vector<Collider2D*> found;
    b2Transform identity;
    identity.SetIdentity();
    // The query shape is already in world space, hence its identity transform, while the fixture's
    // shape is placed by its body. The loop matters for chain shapes, which have one child per
    // edge.
    auto test = [&query, &identity](b2Fixture* f) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i)
            if (b2TestOverlap(shape, i, &query, 0, f->GetBody()->GetTransform(), identity)) return true;
        return false;
    };
    AabbCollector<decltype(test)> cb(mask, triggers, firstOnly, test, &found, skip);
    b2AABB bounds;
    query.ComputeAABB(&bounds, identity, 0);
    world.QueryAABB(&cb, bounds);
    return found;
}

} // namespace

std::vector<Collider2D*> Simulation::OverlapPoint(Vec2 point, std::uint32_t mask, bool firstOnly) {
    std::vector<Collider2D*> found;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return found;
    Flush();
    const b2Vec2 p = physics::ToB2(point);
    auto test = [p](b2Fixture* f) { return f->TestPoint(p); };
    AabbCollector<decltype(test)> cb(mask, queriesHitTriggers, firstOnly, test, &found);
    b2AABB box;
    // TestPoint makes the decision; this small box only has to pick candidates from the broad
    // phase.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&cb, box);
    return found;
}

std::vector<Collider2D*> Simulation::OverlapCircle(Vec2 center, float radius, std::uint32_t mask,
                                                   bool firstOnly) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0) || !std::isfinite(radius))
        return {};
    Flush();
    b2CircleShape circle;
    circle.m_p = physics::ToB2(center);
    circle.m_radius = std::max(radius, 1e-6f);
    return OverlapShape(world_, circle, mask, queriesHitTriggers, firstOnly);
}

std::vector<Collider2D*> Simulation::OverlapBox(Vec2 center, Vec2 size, float angle, std::uint32_t mask,
                                                bool firstOnly,
                                                const std::function<bool(const Collider2D&)>* skip) {
    const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(size.x) &&
                        std::isfinite(size.y) && std::isfinite(angle);
    if (!finite || !(size.x >= 0) || !(size.y >= 0)) return {};
    // No Flush: pending shapes are built at the step, as they would be without this query. Building them
    // here, halfway through the fixed updates, changes what the step does.
    b2PolygonShape box;
    // SetAsBox wants half extents and radians: a size of 4 by 2 gives 2 and 1. The lower limit
    // keeps a side of zero from making a degenerate polygon.
    box.SetAsBox(std::max(size.x * 0.5f, 1e-6f), std::max(size.y * 0.5f, 1e-6f), physics::ToB2(center),
                 ToRadians(angle));
    box.m_radius = 0; // the box itself, without the skin Box2D gives solid polygons
    return OverlapShape(world_, box, mask, queriesHitTriggers, firstOnly, skip);
}

std::vector<RaycastHit2D> Simulation::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 std::uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    // A ray that starts inside a collider hits it at once, like a point query.
    const Vec2 dir = direction.Normalized();
    // OverlapPoint also runs Flush, so the ray cast below sees pending shapes without a call of
    // its own.
    for (Collider2D* c : OverlapPoint(origin, mask, false)) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = BodyOf(RecordOf(*c));
        hit.point = origin;
        hit.normal = -dir;
        hits.push_back(hit);
    }
    // NaN counts as no distance, and infinity is cut to kMaxRayDistance. With a zero or negative
    // distance, or no direction, just the colliders at the origin are returned.
    const float d = std::isnan(distance) ? 0.0f : std::min(distance, kMaxRayDistance);
    if (dir == Vec2{} || !(d > 0)) return hits;
    const std::size_t inside = hits.size();
    RayCollector cb;
    cb.mask = mask;
    cb.triggers = queriesHitTriggers;
    cb.hits = &hits;
    cb.distance = d;
    const b2Vec2 p1 = physics::ToB2(origin);
    const b2Vec2 p2 = physics::ToB2(origin + dir * d);
    // At large coordinates a short ray can round to the same start and end point, and Box2D
    // asserts on a ray of zero length.
    if (b2DistanceSquared(p1, p2) > 0) world_.RayCast(&cb, p1, p2);
    // Colliders met at the origin keep their zero-distance hit.
    for (std::size_t i = inside; i < hits.size();)
        if (std::find_if(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(inside),
                         [&](const RaycastHit2D& h) { return h.collider == hits[i].collider; }) !=
            hits.begin() + static_cast<std::ptrdiff_t>(inside))
            hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    // The fraction runs from 0 to 1 along a ray of length d, so 0.25 on a ray of 8 is 2 units
    // away.
    for (RaycastHit2D& h : hits)
        h.distance = h.fraction * d;
    // Raycast takes the front element as the nearest hit and so depends on this order. The sort is
    // stable, so hits with equal fractions stay in the order they were collected.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return hits;
}

RaycastHit2D Simulation::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    if (direction.Normalized() == Vec2{}) {
        // The zero-direction ray: which collider contains the point.
        RaycastHit2D hit;
        // One containing collider is enough, so the query stops at the first match. When several
        // overlap the point, the broad phase's order picks the winner.
        std::vector<Collider2D*> found = OverlapPoint(origin, mask, true);
        if (found.empty()) return hit;
        hit.collider = found.front();
        hit.rigidbody = BodyOf(RecordOf(*hit.collider));
        hit.point = origin;
        return hit;
    }
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, mask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// ---- ignoring ----

bool Simulation::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    // Pairs are stored with the lower address first, so (a, b) and (b, a) find the same entry.
    // std::less gives a total order even for unrelated pointers, which a plain < does not promise.
    if (std::less<const Collider2D*>{}(b, a)) std::swap(a, b);
    return ignored_.count({a, b}) != 0;
}

void Simulation::SetIgnore(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    const Collider2D* lo = a;
    const Collider2D* hi = b;
    if (std::less<const Collider2D*>{}(hi, lo)) std::swap(lo, hi);
    // insert and erase both tell whether the set changed, so repeating a request costs no flush or
    // refilter.
    const bool changed = ignore ? ignored_.insert({lo, hi}).second : ignored_.erase({lo, hi}) != 0;
    if (!changed) return;
    Flush();
    // Box2D filters pairs when they start; Refilter makes it look at existing ones at the next step.
    for (Collider2D* c : {a, b})
        if (ColliderRecord* r = RecordOf(*c)) RefilterCollider(*r);
}

// Entries are keyed by address, so one left behind for a destroyed collider would apply to a new
// collider allocated at the same place.
void Simulation::ForgetIgnores(const Collider2D* collider) {
    std::erase_if(ignored_,
                  [collider](const auto& p) { return p.first == collider || p.second == collider; });
}

void Simulation::RefilterCollider(const ColliderRecord& record) {
    for (b2Fixture* f : record.fixtures)
        f->Refilter();
}

// Bit y set in layerMasks_[x] means that x and y collide. Both directions are written to keep the
// table symmetric: ignoring 2 and 5 clears bit 5 of entry 2 and bit 2 of entry 5. Layers outside 0
// to 31 have no bit and are dropped.
void Simulation::SetLayerIgnore(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [&](int x, int y) {
        std::uint32_t& m = layerMasks_[static_cast<std::size_t>(x)];
        m = ignore ? (m & ~(1u << y)) : (m | (1u << y));
    };
    set(a, b);
    set(b, a);
    for (auto& c : colliders_)
        RefilterCollider(*c);
}

// A missing asset, unparsable text or an absent matrix passes silently, while a matrix of the
// wrong form is logged. Pairs are only added to the ignored ones; layers that are not listed keep
// their masks.
void Simulation::LoadLayerMatrix() {
    auto text = Resources::TryLoad("Settings/Layers", typeid(TextAsset));
    if (!text) return;
    const Json doc = Json::parse(static_cast<TextAsset&>(*text).text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("collisionMatrix")) return;
    const Json& matrix = doc["collisionMatrix"];
    if (!matrix.is_object() || (matrix.contains("ignore") && !matrix["ignore"].is_array())) {
        Log::Warning(text->File(), ": /collisionMatrix: expected {\"ignore\": [[layer, layer], ...]}");
        return;
    }
    if (!matrix.contains("ignore")) return;
    const Json& pairs = matrix["ignore"];
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Json& p = pairs[i];
        const std::string where = text->File() + ": /collisionMatrix/ignore/" + std::to_string(i);
        // A bad entry is logged with its index and skipped, so the remaining pairs still take
        // effect.
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
            Log::Warning(where, ": expected a pair of layer names");
            continue;
        }
        const int a = LayerMask::NameToLayer(p[0].get<std::string>());
        const int b = LayerMask::NameToLayer(p[1].get<std::string>());
        if (a < 0 || b < 0) {
            Log::Warning(where, ": unknown layer '",
                         a < 0 ? p[0].get<std::string>() : p[1].get<std::string>(), "'");
            continue;
        }
        SetLayerIgnore(a, b, true);
    }
}

} // namespace engine::physics
