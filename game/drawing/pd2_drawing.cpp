/*
 * Grows a stroke point by point, cuts it at the first obstacle and turns it into a physics body
 * when it is finished. StartDrawing copies the manager's template; AddPoint then extends the line
 * and calls UpdateCollider, which tests first the centre line and then the baked outline. While
 * drawing, the outline is only kept as a pending bake; FinishDrawing writes it into the collider
 * and enables it. Line points are stored relative to startPosition, while the obstacle tests work
 * in world space, so conversions between the two run through the whole code.
 */
#include "game/drawing/pd2_drawing.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "game/drawing/drawing_host.h"
#include "game/drawing/ignore_collider.h"
#include "game/drawing/obstacle_probe.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "game/drawing/pd2_freezable_element.h"
#include "game/drawing/polygon_collider_optimizer.h"
#include "game/drawing/stroke_sampling.h"

#include <algorithm>

namespace JX_PhysicsDraw2D {

PD2_Drawing* PD2_Drawing::StartDrawing(engine::Vec3 position) {
    PD2_DrawingManager* manager = PD2_DrawingManager::Instance();
    if (!manager || !manager->drawingTemplate) return nullptr;
    engine::Transform* container =
        manager->drawingContainer ? &manager->drawingContainer->GetTransform() : &manager->GetTransform();
    engine::InstantiateDef def;
    def.parent = container;
    def.position = position;
    def.rotation = 0.0f;
    PD2_Drawing* drawing = engine::Instantiate(*manager->drawingTemplate.Get(), def);
    if (!drawing) return nullptr;
    drawing->startPosition = position;
    // The template waits inactive in the scene; its copies come alive here.
    drawing->GetGameObject()->SetActive(true);
    manager->AddDrawing(drawing);
    // A stroke cannot start inside anything that would stop it (strokes and what the pen passes through,
    // such as water, do not).
    const std::uint32_t stopping =
        ~(engine::LayerMask::GetMask({"CurrentDrawing"}) | manager->noStopDrawingLayers);
    // The zero direction makes this a test of the single start point. A blocked start ends the
    // stroke through the manager, yet the drawing is still returned, so a non-null result does not
    // mean that drawing goes on.
    if (engine::physics::Physics2D::Raycast({position.x, position.y}, {0, 0}, 100, stopping))
        manager->OnPointerUp();
    return drawing;
}

void PD2_Drawing::Awake() {
    lineRenderer = GetComponent<engine::render::LineRenderer>();
    rigidbody2 = GetComponent<engine::physics::Rigidbody2D>();
    polygonCollider = GetComponent<engine::physics::PolygonCollider2D>();
    joint2D = GetComponent<engine::physics::TargetJoint2D>();
    ignoreCollider = GetComponent<IgnoreCollider>();
    _freezableElement = GetComponent<PD2_FreezableElement>();
    if (lineRenderer) lineRenderer->useWorldSpace = false;
}

void PD2_Drawing::OnEnable() {
    _drawingManager = PD2_DrawingManager::Instance();
    if (engine::physics::TargetJoint2D* joint = joint2D.Get()) {
        joint->SetAnchor({0, 0});
        // The joint stays off until OnPlay gives it an anchor; Update also ignores it while it is
        // disabled.
        joint->SetEnabled(false);
    }
    PD2_DrawingManager* manager = _drawingManager.Get();
    if (!manager) return;
    // The template itself is not a stroke.
    if (manager->drawingTemplate.Get() == this) return;
    // Until it is finished the outline stays out of the physics world (see the header).
    if (engine::physics::PolygonCollider2D* collider = polygonCollider.Get(); collider && !finished)
        collider->SetEnabled(false);
    manager->AddDrawing(this);
    // Inverts the mask: a layer whose bit is set in noStopDrawingLayers is left out of the
    // obstacle tests, and every other layer stops the stroke.
    _colLayer = ~manager->noStopDrawingLayers;
}

void PD2_Drawing::OnDisable() {
    // Setting the life time to zero also takes the listener off the manager's update event, so a
    // disabled stroke is not called any more.
    if (lifeTimeListening) SetLifeTime(0, 0);
    if (PD2_DrawingManager* manager = _drawingManager.Get()) manager->RemoveDrawing(this);
}

engine::Vec3 PD2_Drawing::LastPoint() const {
    if (!lineRenderer || lineRenderer->positions.empty()) return {};
    return lineRenderer->positions.back();
}

float PD2_Drawing::LineWidthAtEnd() const {
    return lineRenderer ? lineRenderer->widthCurve.Evaluate(1) * lineRenderer->widthMultiplier : 0.0f;
}

void PD2_Drawing::AddPoint(engine::Vec3 position) {
    engine::render::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    pointsCount += 1;
    line->SetPositionCount(pointsCount);
    // Stored relative to the start: with startPosition (2, 1), a first point there becomes (0, 0)
    // and a next one at (5, 5) becomes (3, 4), which adds 5 to `length`.
    line->SetPosition(pointsCount - 1, position - startPosition);
    if (pointsCount >= 2)
        length += (line->positions[static_cast<std::size_t>(pointsCount - 1)] -
                   line->positions[static_cast<std::size_t>(pointsCount - 2)])
                      .Magnitude();
    UpdateCollider(false);
}

// Moves the last point to `point`, given relative to startPosition like the rest of the line, and
// ends the stroke. The update skips its test, so a cut cannot lead to another cut.
void PD2_Drawing::CutAt(engine::Vec3 point) {
    lineRenderer->positions.back() = point;
    UpdateCollider(true);
    if (PD2_DrawingManager* manager = _drawingManager.Get()) manager->OnPointerUp();
}

void PD2_Drawing::UpdateCollider(bool skipTest) {
    engine::render::LineRenderer* line = lineRenderer.Get();
    engine::physics::PolygonCollider2D* collider = polygonCollider.Get();
    if (!line || !collider) return;
    const bool test = !skipTest && stopDrawingIfCollide;
    const std::vector<engine::Vec3>& pts = line->positions;
    const engine::Vec3 s = startPosition;

    // The centre line comes first because it needs no bake. `point` and `sample` add startPosition
    // to give world positions.
    if (test && pts.size() >= 2) {
        auto point = [&](int i) {
            const engine::Vec3& p = pts[static_cast<std::size_t>(i)];
            return engine::Vec2{p.x + s.x, p.y + s.y};
        };
        auto sample = [&](int i, float t) {
            engine::Vec3 a = pts[static_cast<std::size_t>(i)], b = pts[static_cast<std::size_t>(i) + 1];
            return engine::Vec2{a.x + (b.x - a.x) * t + s.x, a.y + (b.y - a.y) * t + s.y};
        };
        if (auto hit =
                clearedLine.FindFirstObstacle(static_cast<int>(pts.size()), _colLayer, point, sample)) {
            engine::Vec3 a = pts[static_cast<std::size_t>(hit->segment)];
            engine::Vec3 b = pts[static_cast<std::size_t>(hit->segment) + 1];
            // The cut lies on the blocked segment itself: from a = (0, 0) to b = (4, 0), a
            // SampleBefore result of 0.5 puts it at (2, 0).
            CutAt(a + (b - a) * SampleBefore(hit->t));
            return;
        }
    }

    // Baked only once the centre line is clear or untested. After a cut the nested update has
    // already baked the shortened line, which is why both cut branches return at once.
    line->BakeStrip(bakedStrip, true);
    const engine::Affine2 m =
        _drawingManager ? _drawingManager->GetTransform().LocalToWorld() : engine::Affine2{};
    const std::vector<engine::Vec2>& v = bakedStrip.vertices;

    // The outline has width, so it can touch something that the centre line misses. Its vertices
    // alternate between the two sides, and the tested segments therefore run across the stroke
    // from side to side.
    if (test && v.size() >= 2) {
        auto point = [&](int k) {
            const engine::Vec2& p = v[static_cast<std::size_t>(k)];
            return m.Apply({p.x + s.x, p.y + s.y});
        };
        auto at = [&](int k, float t) {
            engine::Vec2 p = v[static_cast<std::size_t>(k)], q = v[static_cast<std::size_t>(k) + 1];
            return m.Apply({p.x + (q.x - p.x) * t + s.x, p.y + (q.y - p.y) * t + s.y});
        };
        if (auto hit = clearedOutline.FindFirstObstacle(static_cast<int>(v.size()), _colLayer, point, at)) {
            engine::Vec2 cut = at(hit->segment, SampleBefore(hit->t));
            // `at` answers in world space, so startPosition is taken off again before the point
            // goes back into the line.
            CutAt({cut.x - s.x, cut.y - s.y, 0});
            return;
        }
    }

    // The collider stays out of the world until the stroke is finished, so the outline is written into
    // it then (or when it is asked for), from this bake and this placement.
    outlinePlacement = m;
    outlinePending = true;
}

void PD2_Drawing::WriteOutline() {
    engine::physics::PolygonCollider2D* collider = polygonCollider.Get();
    // Only a new bake is written, so repeated calls cost nothing. Without a collider the flag
    // stays set.
    if (!outlinePending || !collider) return;
    outlinePending = false;
    // Even vertices run along one side, odd ones along the other: the outline walks the first side
    // forwards and the second back.
    const std::vector<engine::Vec2>& v = bakedStrip.vertices;
    const engine::Affine2& m = outlinePlacement;
    std::vector<engine::Vec2>& path = scratch;
    path.resize(v.size());
    const std::size_t sides = v.size() / 2;
    // Six vertices give sides = 3 and the path v0, v2, v4, v5, v3, v1, a closed loop that does not
    // cross between the sides at every step.
    for (std::size_t i = 0; i < sides; ++i) {
        path[i] = m.Apply(v[2 * i]);
        path[v.size() - 1 - i] = m.Apply(v[2 * i + 1]);
    }
    // A single point has no outline yet; an empty collider stays quiet until the second point.
    if (path.size() >= 4)
        collider->SetPath(0, path);
    else
        collider->SetPathCount(0);
}

// Writes a pending outline first, so the caller gets the shape of the latest bake even in the
// middle of a stroke.
engine::physics::PolygonCollider2D* PD2_Drawing::Collider() {
    WriteOutline();
    return polygonCollider.Get();
}

void PD2_Drawing::FinishDrawing() {
    if (engine::physics::Rigidbody2D* body = rigidbody2.Get()) {
        body->SetConstraints(engine::physics::RigidbodyConstraints2D::None);
        body->SetBodyType(fixedPosition ? engine::physics::RigidbodyType2D::Static
                                        : engine::physics::RigidbodyType2D::Dynamic);
    }
    // Set before the collider is enabled, and kept: OnEnable disables the collider of an
    // unfinished stroke, so a finished one that is switched off and on again keeps its collision.
    finished = true;
    WriteOutline();
    if (engine::physics::PolygonCollider2D* collider = polygonCollider.Get()) {
        collider->SetIsTrigger(false);
        // The outline must be written before this, and the collider is enabled after it, so the
        // physics world first meets the optimized shape.
        Collider2DOptimization::PolygonColliderOptimizer::Optimize(*collider, optimization);
        collider->SetEnabled(true);
    }
    if (lifeTime > 0) SetLifeTime(lifeTime, 0);
    if (IgnoreCollider* ignore = ignoreCollider.Get()) ignore->OnPlay();
}

void PD2_Drawing::SetLifeTime(float newLifeTime, float /*lifeTimeDelayPerPoint*/) {
    lifeTime = newLifeTime;
    PD2_DrawingManager* manager = _drawingManager.Get();
    if (!manager) return;
    Core::Delegate<> listener(this, &PD2_Drawing::ManageLifeTime);
    // Stopping before starting keeps a repeated call from leaving two subscriptions, which would
    // count the time down twice per update. A value of zero or less just unsubscribes.
    manager->EventManager().StopListening(PD2Event::OnUpdate, listener);
    lifeTimeListening = lifeTime > 0;
    if (lifeTimeListening) manager->EventManager().StartListening(PD2Event::OnUpdate, listener);
}

void PD2_Drawing::ManageLifeTime() {
    // The check comes before the subtraction, so the stroke ends on the update after the time runs
    // out: 0.03 with steps of 0.02 goes to 0.01, then to -0.01, and the third call removes it.
    if (lifeTime > 0) {
        lifeTime -= engine::Time::DeltaTime();
        return;
    }
    if (PD2_DrawingManager* manager = _drawingManager.Get())
        manager->EventManager().StopListening(PD2Event::OnUpdate,
                                              Core::Delegate<>(this, &PD2_Drawing::ManageLifeTime));
    lifeTimeListening = false;
    Destroy();
}

void PD2_Drawing::Destroy() {
    if (PD2_DrawingManager* manager = _drawingManager.Get()) manager->RemoveDrawing(this);
}

// Without a target the joint is enabled with the target position it already has, and Update leaves
// that position alone because targetJoint is empty.
void PD2_Drawing::OnPlay(engine::Vec2 _anchor, engine::GameObject* _target) {
    engine::physics::TargetJoint2D* joint = joint2D.Get();
    if (!joint) return;
    joint->SetAnchor(_anchor);
    if (_target) joint->SetTarget(_target->GetTransform().Position());
    targetJoint = engine::Ref<engine::GameObject>(_target);
    joint->SetEnabled(true);
}

void PD2_Drawing::Update() {
    engine::physics::TargetJoint2D* joint = joint2D.Get();
    if (joint && joint->Enabled() && targetJoint) joint->SetTarget(targetJoint->GetTransform().Position());
}

// True means that the contact is to be skipped: its object's tag is in itemsNotUpdatePointLine. A
// collision without an object gives false and is reported.
bool PD2_Drawing::CheckUpdatePointLine(const engine::physics::Collision2D& _collider) const {
    if (!_collider.gameObject) return false;
    const std::string& tag = _collider.gameObject->Tag();
    return std::find(itemsNotUpdatePointLine.begin(), itemsNotUpdatePointLine.end(), tag) !=
           itemsNotUpdatePointLine.end();
}

void PD2_Drawing::ReportContact(const engine::physics::Collision2D& collision) {
    if (!polygonCollider || polygonCollider->IsTrigger() || collision.contactCount <= 0) return;
    if (CheckUpdatePointLine(collision)) return;
    // One point is passed on per callback, the last of the contacts: with contactCount 3 it is
    // index 2. With no host installed the contact is dropped.
    if (DrawingHost* host = DrawingHost::Current())
        host->UpdatePointLine(collision.GetContact(collision.contactCount - 1).point);
}

void PD2_Drawing::OnCollisionEnter2D(const engine::physics::Collision2D& collision) {
    ReportContact(collision);
}

// Lasting contacts are reported as well, so the host keeps getting a point while the stroke rests
// on something.
void PD2_Drawing::OnCollisionStay2D(const engine::physics::Collision2D& collision) {
    ReportContact(collision);
}

} // namespace JX_PhysicsDraw2D
