#pragma once
// Physics internals: the bounds every number meets before it reaches Box2D. Box2D asserts on NaN,
// infinities and negative damping, and values far beyond a level's size overflow into them a step later,
// so positions, angles, velocities, damping, forces and masses are clamped here on their way in.

#include "engine/core/math.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

constexpr float kMaxCoordinate = 1e6f;   // world units, positions and shape extents
constexpr float kMaxSpeed = 1e5f;        // units (or radians) per second
constexpr float kMaxForce = 1e12f;       // forces, impulses, torques, joint forces
constexpr float kMaxDamping = 1e6f;      // linear and angular damping
constexpr float kMaxGravityScale = 1e6f; // multiplier of the world's gravity
constexpr float kMinMass = 1e-6f;
constexpr float kMaxMass = 1e12f;

/// `v` within [-limit, limit]; an infinity goes to the nearer bound, NaN to `fallback`.
inline float Bounded(float v, float limit, float fallback = 0) {
    if (std::isnan(v)) return fallback;
    return std::clamp(v, -limit, limit);
}

/// Both components bounded; a NaN component takes the fallback's.
inline b2Vec2 Bounded(b2Vec2 v, float limit, b2Vec2 fallback = {0, 0}) {
    return {Bounded(v.x, limit, fallback.x), Bounded(v.y, limit, fallback.y)};
}

/// A position Box2D can hold: NaN keeps `fallback`, anything else is clamped to the world's extent.
inline b2Vec2 CheckedPosition(Vec2 p, b2Vec2 fallback = {0, 0}) {
    return Bounded(b2Vec2{p.x, p.y}, kMaxCoordinate, Bounded(fallback, kMaxCoordinate));
}

/// An angle in radians: a non-finite one keeps `fallback`, a huge one is wrapped to one turn.
inline float CheckedAngle(float radians, float fallback = 0) {
    if (!std::isfinite(radians)) return std::isfinite(fallback) ? fallback : 0.0f;
    if (std::fabs(radians) > kMaxCoordinate) return std::remainder(radians, 2 * b2_pi);
    return radians;
}

/// Damping Box2D accepts: finite and not negative.
inline float CheckedDamping(float damping) {
    return std::clamp(Bounded(damping, kMaxDamping), 0.0f, kMaxDamping);
}

/// A force, impulse or torque: NaN applies nothing.
inline float CheckedForce(float f) {
    return Bounded(f, kMaxForce);
}
inline b2Vec2 CheckedForce(Vec2 f) {
    return Bounded(b2Vec2{f.x, f.y}, kMaxForce);
}

/// A mass Box2D can divide by; NaN becomes 1.
inline float CheckedMass(float mass) {
    return std::isnan(mass) ? 1.0f : std::clamp(mass, kMinMass, kMaxMass);
}

} // namespace engine::physics
