#pragma once
// Boundary: an edge collider along the left, top and right edges of the visible screen, refitted every
// frame. There is no bottom edge: whatever falls below the screen leaves the play area.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/render/camera.h"

namespace game::gameplay {

/// Keeps the screen's side and top edges solid.
class Boundary : public engine::Component {
public:
    engine::Ref<engine::render::Camera> cam;
    float width = 0;
    float height = 0;
    engine::Ref<engine::physics::EdgeCollider2D> edgeCollider;

    void Awake() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<Boundary>& f) {
        f("cam", &Boundary::cam)("edgeCollider", &Boundary::edgeCollider);
    }
};

} // namespace game::gameplay
