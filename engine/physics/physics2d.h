#pragma once
// Physics2D: the world-wide settings and queries of the installed PhysicsSystem. Every query takes a
// layer mask (bit i = layer i) and sees enabled colliders on active objects, triggers included unless
// SetQueriesHitTriggers(false). Shape changes made since the last step are applied before a query runs,
// except for the box queries: they read the world as the last step left it, so asking them every step
// leaves the simulation exactly as it would be without them.
//
//   // Is the press on something the player may not draw over?
//   if (engine::physics::Physics2D::Raycast(point, {0, 0}, 100, forbiddenMask)) ...
//   for (const auto& hit : engine::physics::Physics2D::RaycastAll(origin, dir, 20, mask)) ...  // nearest
//   first
//
// Without an installed PhysicsSystem every query finds nothing.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine::physics {

class Collider2D;
class Rigidbody2D;

/// One ray-cast result; converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr; // the collider's body, or nullptr for static scenery
    Vec2 point;                       // where the ray met the collider (the origin when it started inside)
    Vec2 normal;                      // outward surface normal (minus the direction when started inside)
    float distance = 0;               // from the origin, in metres
    float fraction = 0;               // distance / the query's maximum distance
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

/// Every layer.
inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
/// Every layer except "Ignore Raycast" (layer 2).
inline constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
/// The default maximum distance: unlimited (clamped internally to 100 km).
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The world's gravity in m/s².
Vec2 Gravity();
/// Sets the world's gravity.
void SetGravity(Vec2 gravity);

/// The first collider along a ray. A zero direction is a point query: a collider containing `origin`.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                     std::uint32_t layerMask = DefaultRaycastLayers);
/// Every collider along a ray (one hit per collider), nearest first.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                     std::uint32_t layerMask = DefaultRaycastLayers);
/// A collider containing the point, or nullptr.
Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);
/// Every collider containing the point.
std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = DefaultRaycastLayers);
/// A collider overlapping the circle, or nullptr.
Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = DefaultRaycastLayers);
/// Every collider overlapping the circle.
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                          std::uint32_t layerMask = DefaultRaycastLayers);

/// A collider overlapping the box (`size` wide and high, turned `angle` degrees about `center`), or nullptr;
/// shapes changed since the last step are seen as that step left them.
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle = 0,
                       std::uint32_t layerMask = DefaultRaycastLayers);
/// Every collider overlapping the box, in the broad phase's order (the same for the same history).
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle = 0,
                                       std::uint32_t layerMask = DefaultRaycastLayers);
/// OverlapBoxAll without the colliders `skip` names, which are never shape-tested: a query that throws its
/// own colliders away spares their overlap tests.
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::uint32_t layerMask,
                                       const std::function<bool(const Collider2D&)>& skip);

/// One box of OverlapBoxesAll: `size` wide and high, turned `angle` degrees about `center`.
struct OverlapBoxDef {
    Vec2 center;
    Vec2 size;
    float angle = 0;
};

/// OverlapBoxAll with `skip` for several boxes in one walk of the broad phase: entry i holds what
/// OverlapBoxAll(boxes[i]...) returns now, in the same order. The lists describe the world at the call;
/// once anything changed it (a collider destroyed, disabled or moved), ask again for the boxes left.
std::vector<std::vector<Collider2D*>> OverlapBoxesAll(const std::vector<OverlapBoxDef>& boxes,
                                                      std::uint32_t layerMask,
                                                      const std::function<bool(const Collider2D&)>& skip);

/// Whether queries report triggers (true by default).
bool QueriesHitTriggers();
/// Sets whether queries report triggers.
void SetQueriesHitTriggers(bool hit);

/// Stops (or restarts) contacts between two colliders from the next step. Forgotten when either is destroyed.
void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
/// True when the pair is ignored.
bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
/// Stops (or restarts) contacts between two layers (the layer collision matrix).
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
/// True when the two layers do not collide.
bool GetIgnoreLayerCollision(int layer1, int layer2);
/// The mask of layers that `layer` collides with.
std::uint32_t GetLayerCollisionMask(int layer);

/// Applies pending shape changes and moved transforms to the bodies now (the step does this itself).
void SyncTransforms();

} // namespace Physics2D
} // namespace engine::physics
