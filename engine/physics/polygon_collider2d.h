#pragma once
// PolygonCollider2D: one or more closed outlines (paths) in local space. A path may be concave or cross
// itself; the physics layer splits it into convex pieces. Replacing a path every frame (a stroke being
// drawn) is the intended use and stays cheap. A path with fewer than 3 distinct points, no area or NaN
// coordinates adds no shape and logs one warning.
//
//   auto* poly = go->AddComponent<engine::physics::PolygonCollider2D>();
//   poly->SetPath(0, outline);

#include "engine/physics/collider2d.h"

#include <span>
#include <vector>

namespace engine::physics {

/// A collider made of closed outlines.
class PolygonCollider2D final : public Collider2D {
public:
    /// Number of paths.
    int PathCount() const { return static_cast<int>(paths_.size()); }
    /// Sets the number of paths (new ones are empty).
    void SetPathCount(int count);
    /// The points of path `index` (empty when out of range).
    const std::vector<Vec2>& GetPath(int index) const;
    /// Replaces path `index`, growing the path count when needed.
    void SetPath(int index, std::span<const Vec2> points);
    /// Replaces every path with a single one.
    void SetPoints(std::span<const Vec2> points);
    /// Total number of points over all paths.
    int GetTotalPointCount() const;

    static void DescribeFields(FieldList<PolygonCollider2D>& f);

protected:
    void BuildShapes(physics::ShapeBuilder& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

} // namespace engine::physics
