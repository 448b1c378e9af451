#pragma once
// The interface a collider describes its shapes through. Colliders give coordinates in their own local
// space (offset applied); the physics layer scales, rotates and places them on the body and turns them
// into Box2D shapes, dropping anything Box2D would reject.

#include "engine/core/math.h"

#include <span>
#include <string_view>

namespace engine::physics {

/// Receives a collider's shapes while its fixtures are rebuilt.
class ShapeBuilder {
public:
    /// A circle; scaled by the larger absolute scale axis.
    virtual void Circle(Vec2 center, float radius) = 0;
    /// A closed outline that may be concave or cross itself (decomposed into convex pieces).
    virtual void Outline(std::span<const Vec2> path, int pathIndex) = 0;
    /// An open chain of two-sided segments.
    virtual void Chain(std::span<const Vec2> points) = 0;
    /// Reports that the collider has no usable shape, with the reason (logged once).
    virtual void Degenerate(std::string_view reason) = 0;

protected:
    ~ShapeBuilder() = default;
};

} // namespace engine::physics
