#pragma once
// Simplifies a finished stroke's outline before it becomes a solid body.

#include "engine/physics/polygon_collider2d.h"

namespace Collider2DOptimization {

/// Stateless collider helpers.
struct PolygonColliderOptimizer {
    /// Replaces path 0 by its Douglas–Peucker simplification; a tolerance <= 0 changes nothing.
    static void Optimize(engine::physics::PolygonCollider2D& coll, float tolerance);
};

} // namespace Collider2DOptimization
