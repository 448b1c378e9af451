/*
 * Stores closed outlines in local space and hands them to the shape builder one by one, shifted by
 * the collider's offset. Each setter changes the stored paths first and calls ShapeChanged
 * afterwards, so a rebuild works from the new points. BuildShapes passes each path's index along
 * with its points.
 */
#include "engine/physics/polygon_collider2d.h"

#include "engine/physics/detail/shape_builder.h"

#include <algorithm>

namespace engine::physics {

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vec2> none;
    if (index < 0 || index >= PathCount()) return none;
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
    if (index < 0) return;
    // Growing to reach the index leaves the paths in between empty: index 3 on a collider with one
    // path gives four, of which 1 and 2 have no points.
    if (index >= PathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
    paths_[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
    paths_.assign(1, std::vector<Vec2>(points.begin(), points.end()));
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t n = 0;
    for (const auto& p : paths_)
        n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::BuildShapes(physics::ShapeBuilder& out) const {
    const Vec2 o = Offset();
    std::vector<Vec2> shifted;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::vector<Vec2>& path = paths_[i];
        std::span<const Vec2> points = path;
        // With no offset the stored points go out without a copy.
        if (o != Vec2{}) {
            shifted.assign(path.begin(), path.end());
            for (Vec2& p : shifted)
                p += o;
            points = shifted;
        }
        out.Outline(points, static_cast<int>(i));
    }
}

void PolygonCollider2D::DescribeFields(FieldList<PolygonCollider2D>& f) {
    DescribeColliderFields(f);
    f("paths", &PolygonCollider2D::paths_);
}

} // namespace engine::physics
