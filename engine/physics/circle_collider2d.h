#pragma once
// CircleCollider2D: a circle of `radius` around the offset. Non-uniform scale uses the larger axis.

#include "engine/physics/collider2d.h"

namespace engine::physics {

/// A circle collider.
class CircleCollider2D final : public Collider2D {
public:
    /// Radius in local units.
    float Radius() const { return radius_; }
    /// Sets the radius (a radius <= 0 leaves the collider without a shape).
    void SetRadius(float radius);

    static void DescribeFields(FieldList<CircleCollider2D>& f);

protected:
    void BuildShapes(physics::ShapeBuilder& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine::physics
