#pragma once
// BoxCollider2D: an axis-aligned (in local space) box of `size` centred on the offset.

#include "engine/physics/collider2d.h"

namespace engine::physics {

/// A box collider.
class BoxCollider2D final : public Collider2D {
public:
    /// Width and height in local units.
    Vec2 Size() const { return size_; }
    /// Sets width and height.
    void SetSize(Vec2 size);

    static void DescribeFields(FieldList<BoxCollider2D>& f);

protected:
    void BuildShapes(physics::ShapeBuilder& out) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace engine::physics
