#pragma once
// NotDraw: a no-draw zone of a hive. Its collider sits on a layer the drawing manager refuses strokes on;
// the hive shows the zones while the player draws and hides them when play begins.

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine::physics {
class Collider2D;
} // namespace engine::physics

namespace game::actors {

/// One no-draw zone.
class NotDraw : public engine::Component {
public:
    /// Enables the zone's collider (nothing without one) and shows its picture.
    void Show();
    /// Disables the zone's collider (nothing without one) and hides its picture.
    void Hide();

    void Awake() override;

    static void DescribeFields(engine::FieldList<NotDraw>&) {}

private:
    void SetZoneVisible(bool visible);
    engine::Ref<engine::physics::Collider2D> myCollider;
};

} // namespace game::actors
