// The fixed-shape colliders: circle, box and edge chain.

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/detail/shape_builder.h"
#include "engine/physics/edge_collider2d.h"

namespace engine::physics {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(physics::ShapeBuilder& out) const {
    out.Circle(Offset(), radius_);
}

void CircleCollider2D::DescribeFields(FieldList<CircleCollider2D>& f) {
    DescribeColliderFields(f);
    f("radius", &CircleCollider2D::radius_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    // Called after the new size is stored, so a rebuild reads the new value.
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(physics::ShapeBuilder& out) const {
    // For a positive size the corners run counter-clockwise from the lower left. Size (2, 1) with
    // offset (3, 0) gives (2, -0.5), (4, -0.5), (4, 0.5) and (2, 0.5).
    const Vec2 h = size_ * 0.5f, o = Offset();
    const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                             o + Vec2{-h.x, h.y}};
    // A box is a single outline, so its path index is always 0.
    out.Outline(corners, 0);
}

void BoxCollider2D::DescribeFields(FieldList<BoxCollider2D>& f) {
    DescribeColliderFields(f);
    f("size", &BoxCollider2D::size_);
}

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
    points_.assign(points.begin(), points.end());
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(physics::ShapeBuilder& out) const {
    // Works on a copy, as points_ must stay without the offset; adding it in place would shift the
    // points again at each build.
    std::vector<Vec2> shifted(points_);
    for (Vec2& p : shifted)
        p += Offset();
    out.Chain(shifted);
}

void EdgeCollider2D::DescribeFields(FieldList<EdgeCollider2D>& f) {
    DescribeColliderFields(f);
    f("points", &EdgeCollider2D::points_);
}

} // namespace engine::physics
