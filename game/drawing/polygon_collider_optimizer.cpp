/*
 * Thins path 0 of a collider in place by passing it through DouglasPeuckerReduction and writing
 * the result back; other paths are not touched.
 */
#include "game/drawing/polygon_collider_optimizer.h"

#include "game/drawing/shape_optimization_helper.h"

namespace Collider2DOptimization {

void PolygonColliderOptimizer::Optimize(engine::physics::PolygonCollider2D& coll, float tolerance) {
    if (tolerance <= 0) return;
    auto simplified = ShapeOptimizationHelper::DouglasPeuckerReduction(coll.GetPath(0), tolerance);
    coll.SetPath(0, simplified);
}

} // namespace Collider2DOptimization
