#pragma once
// EdgeCollider2D: an open chain of segments, solid from both sides. The points may be replaced every frame.

#include "engine/physics/collider2d.h"

#include <span>
#include <vector>

namespace engine::physics {

/// A collider made of connected line segments.
class EdgeCollider2D final : public Collider2D {
public:
    /// The chain's points in local space.
    const std::vector<Vec2>& Points() const { return points_; }
    /// Replaces the chain (fewer than 2 distinct points leave it without a shape).
    void SetPoints(std::span<const Vec2> points);
    /// Number of points.
    int PointCount() const { return static_cast<int>(points_.size()); }

    static void DescribeFields(FieldList<EdgeCollider2D>& f);

protected:
    void BuildShapes(physics::ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace engine::physics
