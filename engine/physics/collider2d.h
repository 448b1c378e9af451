#pragma once
// Collider2D: the base of every 2D collider. A collider belongs to the nearest Rigidbody2D on its object
// or above it; without one it is static scenery with a body of its own that follows its transform.
// Its shapes follow the transform's scale (including negative scale) relative to that body.
//
// isTrigger makes the collider a sensor: it reports OnTriggerEnter2D/Stay/Exit and applies no contact
// force. Disabling the component (or deactivating the object) removes it from the world. Changes to the
// shape take effect before the next physics step or query.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine::physics {

class Rigidbody2D;

class Simulation;
class ShapeBuilder;
struct ColliderRecord;

/// Base of CircleCollider2D, BoxCollider2D, PolygonCollider2D and EdgeCollider2D.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Local offset of the shapes from the object's origin.
    Vec2 Offset() const { return offset_; }
    /// Moves the shapes in local space.
    void SetOffset(Vec2 offset);
    /// True for a trigger (sensor).
    bool IsTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; existing contacts end and start again as the new kind.
    void SetIsTrigger(bool trigger);
    /// Surface friction (0 = ice).
    float Friction() const { return friction_; }
    /// Sets the surface friction.
    void SetFriction(float friction);
    /// Restitution (0 = no bounce, 1 = elastic).
    float Bounciness() const { return bounciness_; }
    /// Sets the restitution.
    void SetBounciness(float bounciness);

    /// The body this collider moves with, or nullptr for static scenery.
    Rigidbody2D* AttachedRigidbody() const;
    /// Number of Box2D shapes the collider currently has (0 for a degenerate or disabled collider).
    int ShapeCount() const;
    /// True when a world point lies inside one of the collider's shapes.
    bool OverlapPoint(Vec2 point) const;
    /// True while this collider touches `other` (a contact or an overlapping trigger).
    bool IsTouching(const Collider2D* other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    /// Describes the shapes in local space (offset included) to the builder.
    virtual void BuildShapes(physics::ShapeBuilder& out) const = 0;
    /// Asks for the shapes to be rebuilt before the next step or query.
    void ShapeChanged();

    /// The fields every collider serialises; call from the derived type's DescribeFields.
    template <class T> static void DescribeColliderFields(FieldList<T>& f) {
        f("offset", &Collider2D::offset_)("isTrigger", &Collider2D::isTrigger_)(
            "friction", &Collider2D::friction_)("bounciness", &Collider2D::bounciness_);
    }

private:
    friend class physics::Simulation;

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    physics::ColliderRecord* record_ = nullptr;
};

} // namespace engine::physics
