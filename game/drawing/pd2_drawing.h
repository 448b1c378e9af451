#pragma once
// PD2_Drawing: one stroke. A copy of the drawing manager's template (line renderer, rigid body, polygon
// collider, target joint, freezable element, IgnoreCollider) placed at the press point; its line points
// are stored relative to that start position.
//
// Every added point rebuilds the collider as the closed outline of the drawn line (one side forwards,
// the other back, from the baked line mesh). With `stopDrawingIfCollide`, the line and then the outline
// are first tested against the layers outside the manager's `noStopDrawingLayers`: at the first blocked
// sample the line's last point moves back to the sample before it and the stroke ends at once. A point
// tests only the segments it changes: what the stroke's earlier points passed stays clear.
// Finishing makes it a solid dynamic (or, with `fixedPosition`, static) body with a simplified outline.
// A finished stroke reports where it last touched something to the drawing host.
//
// While a stroke is drawn its collider is kept out of the physics world: the outline is rebuilt on
// every point as described (written into the collider when the stroke is finished or Collider() is
// asked for) and enters the world, simplified, when the stroke is finished. Nothing
// touches a stroke being drawn (it is a trigger on the stroke layer, which its own obstacle test and the
// press checks skip), and re-decomposing a long outline on every point, and walking its pieces in every
// obstacle query, would otherwise be most of the cost of drawing.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/obstacle_probe.h"
#include "game/drawing/target_joint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace JX_PhysicsDraw2D {

class PD2_DrawingManager;
class PD2_FreezableElement;
class IgnoreCollider;

/// A drawn stroke.
class PD2_Drawing : public engine::Component, public game::drawing::TargetJoint {
public:
    // Settings.
    float lifeTime = 0;
    bool fixedPosition = false;
    bool stopDrawingIfCollide = true;
    float maxLength = 0;
    float optimization = 0.01f;
    std::vector<std::string> itemsNotUpdatePointLine;

    /// Copies the manager's template at `position` under its container and lists it.
    static PD2_Drawing* StartDrawing(engine::Vec3 position);
    /// Adds a world point to the line and rebuilds the collider (which may end the stroke).
    void AddPoint(engine::Vec3 position);
    /// Rebuilds the collider; without `skipTest` it first cuts the stroke at an obstacle.
    void UpdateCollider(bool skipTest);
    /// Makes the stroke a solid body with a simplified outline.
    void FinishDrawing();
    /// Sets the lifetime; a positive one counts down on the manager's OnUpdate.
    void SetLifeTime(float lifeTime, float lifeTimeDelayPerPoint);
    /// The lifetime countdown (a manager OnUpdate listener).
    void ManageLifeTime();
    /// Asks the manager to remove and destroy this stroke.
    void Destroy();
    /// Pins the stroke at `_anchor` (local) to follow `_target`.
    void OnPlay(engine::Vec2 _anchor, engine::GameObject* _target) override;
    /// True when the other object's tag is in `itemsNotUpdatePointLine`.
    bool CheckUpdatePointLine(const engine::physics::Collision2D& _collider) const;

    /// Number of stored points.
    int PointsCount() const { return pointsCount; }
    /// The last stored point (stroke-local), or the origin.
    engine::Vec3 LastPoint() const;
    /// World position the stroke was created at.
    engine::Vec3 StartPosition() const { return startPosition; }
    /// Sum of the distances between consecutive points.
    float Length() const { return length; }
    /// Line width at the end of the line.
    float LineWidthAtEnd() const;
    /// The line renderer.
    engine::render::LineRenderer* Line() const { return lineRenderer.Get(); }
    /// The collider, holding the outline of the last rebuild.
    engine::physics::PolygonCollider2D* Collider();
    /// The body.
    engine::physics::Rigidbody2D* Body() const { return rigidbody2.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::physics::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::physics::Collision2D& collision) override;

    static void DescribeFields(engine::FieldList<PD2_Drawing>& f) {
        f("lifeTime", &PD2_Drawing::lifeTime)("fixedPosition", &PD2_Drawing::fixedPosition)(
            "stopDrawingIfCollide", &PD2_Drawing::stopDrawingIfCollide)("maxLength", &PD2_Drawing::maxLength)(
            "optimization", &PD2_Drawing::optimization)("itemsNotUpdatePointLine",
                                                        &PD2_Drawing::itemsNotUpdatePointLine);
    }

private:
    void ReportContact(const engine::physics::Collision2D& collision);
    /// Moves the last point to `point` (local), rebuilds without testing and ends the stroke.
    void CutAt(engine::Vec3 point);
    /// Writes the outline of the last rebuild into the collider, if it is not there yet.
    void WriteOutline();

    engine::Ref<engine::render::LineRenderer> lineRenderer;
    engine::Ref<engine::physics::Rigidbody2D> rigidbody2;
    engine::Ref<engine::physics::PolygonCollider2D> polygonCollider;
    engine::Ref<engine::physics::TargetJoint2D> joint2D;
    engine::Ref<IgnoreCollider> ignoreCollider;
    engine::Ref<PD2_FreezableElement> _freezableElement;
    engine::Ref<PD2_DrawingManager> _drawingManager;
    int pointsCount = 0;
    engine::Vec3 startPosition;
    float length = 0;
    std::vector<engine::Vec2> scratch;    // reused by every rebuild
    engine::render::LineStrip bakedStrip; // the line's strip, baked again only where it changed
    engine::Affine2 outlinePlacement;     // the manager's placement at the last rebuild
    bool outlinePending = false;          // the last rebuild's outline is not in the collider yet
    ClearedPolyline clearedLine;          // what the obstacle test found clear of the line
    ClearedPolyline clearedOutline;       // and of the outline
    engine::Ref<engine::GameObject> targetJoint;
    std::uint32_t _colLayer = 0;
    bool lifeTimeListening = false;
    bool finished = false;
};

} // namespace JX_PhysicsDraw2D
