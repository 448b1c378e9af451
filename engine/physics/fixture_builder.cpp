#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/detail/shape_builder.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/rigidbody2d.h"

#include <cmath>
#include <string>

namespace engine::physics {
namespace {

constexpr float kMaxExtent = 1e6f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < kMaxExtent &&
           std::fabs(v.y) < kMaxExtent;
}

OutlineTolerance BodyTolerance() {
    OutlineTolerance t;
    t.minEdge = 2 * b2_linearSlop;
    t.weld = b2_linearSlop; // twice Box2D's own weld distance
    t.minArea = b2_linearSlop * b2_linearSlop;
    return t;
}

// What b2PolygonShape::Set does after its hull pass: a piece is already welded, convex and
// counter-clockwise with a real area, so Box2D's hull (and its assertions) are skipped. Returns the area
// as Box2D computes it (its mass pass asserts that it is above b2_epsilon).
float FillPolygon(const ConvexPiece& piece, b2PolygonShape& shape) {
    const int n = piece.count;
    shape.m_count = n;
    for (int i = 0; i < n; ++i)
        shape.m_vertices[i] = {piece.points[static_cast<std::size_t>(i)].x,
                               piece.points[static_cast<std::size_t>(i)].y};
    for (int i = 0; i < n; ++i) {
        b2Vec2 normal = b2Cross(shape.m_vertices[(i + 1) % n] - shape.m_vertices[i], 1.0f);
        normal.Normalize();
        shape.m_normals[i] = normal;
    }
    // Centroid by triangles fanned from the first vertex (Box2D's formula, same rounding).
    const b2Vec2 s = shape.m_vertices[0];
    b2Vec2 c(0, 0);
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 e1 = shape.m_vertices[i] - s;
        const b2Vec2 e2 = shape.m_vertices[(i + 1) % n] - s;
        const float triangle = 0.5f * b2Cross(e1, e2);
        area += triangle;
        c += triangle * (1.0f / 3.0f) * (e1 + e2);
    }
    shape.m_centroid = (1.0f / area) * c + s;
    shape.m_radius = b2_polygonRadius;
    return area;
}

// Turns a collider's local shapes into fixtures on its body, never handing Box2D anything it asserts on.
class FixtureBuilder final : public ShapeBuilder {
public:
    FixtureBuilder(ColliderRecord& record, b2Body* body, const Affine2& m, std::vector<ConvexPiece>& pieces)
        : record_(record), body_(body), m_(m), pieces_(pieces) {
        const Collider2D& c = *record.collider;
        def_.isSensor = c.IsTrigger();
        def_.friction = std::max(0.0f, c.Friction());
        def_.restitution = std::max(0.0f, c.Bounciness());
        // Fixtures keep zero density: the simulation computes each body's mass itself (Box2D's own pass
        // asserts on shapes far from their body), and Box2D's passes on every change stay trivial.
        def_.density = 0;
        def_.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
        def_.filter = LayerFilter(record.layer);
    }

    void Circle(Vec2 center, float radius) override {
        const float sx = std::hypot(m_.a, m_.b), sy = std::hypot(m_.c, m_.d);
        const float r = radius * std::max(sx, sy);
        const Vec2 c = m_.Apply(center);
        if (!(r > 0) || !std::isfinite(r) || r > kMaxExtent || !Finite(c))
            return Degenerate("radius is zero, negative or not a number");
        b2CircleShape shape;
        shape.m_p = {c.x, c.y};
        shape.m_radius = r;
        Add(shape);
    }

    void Outline(std::span<const Vec2> path, int pathIndex) override {
        points_.clear();
        for (Vec2 p : path)
            points_.push_back(m_.Apply(p));
        pieces_.clear();
        const OutlineResult result = DecomposeOutline(points_, BodyTolerance(), pieces_);
        if (result.kind == OutlineKind::Degenerate)
            return Degenerate("path " + std::to_string(pathIndex) + ": " + result.problem);
        b2PolygonShape shape;
        for (const ConvexPiece& piece : pieces_) {
            // Far from the origin, float rounding can leave a piece that passed the outline's checks
            // with almost no area as Box2D measures it.
            if (!(FillPolygon(piece, shape) > b2_epsilon)) {
                Degenerate("path " + std::to_string(pathIndex) + ": a piece of almost no area");
                continue;
            }
            if (!Reuse(shape)) Add(shape);
        }
    }

    void Chain(std::span<const Vec2> points) override {
        points_.clear();
        const float min2 = 4 * b2_linearSlop * b2_linearSlop;
        for (Vec2 p : points) {
            const Vec2 q = m_.Apply(p);
            if (!Finite(q)) return Degenerate("NaN, infinite or out-of-range coordinates");
            if (points_.empty() || (q - points_.back()).SqrMagnitude() >= min2) points_.push_back(q);
        }
        if (points_.size() < 2) return Degenerate("fewer than 2 distinct points");
        b2EdgeShape edge;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            edge.SetTwoSided({points_[i].x, points_[i].y}, {points_[i + 1].x, points_[i + 1].y});
            Add(edge);
        }
    }

    void Degenerate(std::string_view reason) override {
        if (problem_.empty()) problem_ = reason;
    }

    const std::string& Problem() const { return problem_; }

    /// Fixtures of the previous build that may take new polygons in place.
    void SetSpare(std::vector<b2Fixture*>* spare) { spare_ = spare; }
    /// True when some fixture kept its place in the broad phase and got a new shape.
    bool Reused() const { return reused_; }

private:
    // A path replaced every frame keeps its fixtures: overwriting a polygon in place spares Box2D the
    // destroy/create pair, the contact list walks and the Exit/Enter flicker of contacts that persist.
    bool Reuse(const b2PolygonShape& shape) {
        while (spare_ && !spare_->empty()) {
            b2Fixture* f = spare_->back();
            spare_->pop_back();
            if (f->GetType() != b2Shape::e_polygon || f->IsSensor() != def_.isSensor ||
                f->GetFriction() != def_.friction || f->GetRestitution() != def_.restitution) {
                Discard(f);
                continue;
            }
            *static_cast<b2PolygonShape*>(f->GetShape()) = shape;
            if (f->GetFilterData().categoryBits != def_.filter.categoryBits) f->SetFilterData(def_.filter);
            record_.fixtures.push_back(f);
            reused_ = true;
            return true;
        }
        return false;
    }

    void Discard(b2Fixture* f) {
        f->SetDensity(0);
        body_->DestroyFixture(f);
    }

    void Add(const b2Shape& shape) {
        def_.shape = &shape;
        record_.fixtures.push_back(body_->CreateFixture(&def_));
    }

    ColliderRecord& record_;
    std::vector<b2Fixture*>* spare_ = nullptr;
    bool reused_ = false;
    b2Body* body_;
    Affine2 m_;
    std::vector<ConvexPiece>& pieces_;
    std::vector<Vec2> points_;
    b2FixtureDef def_;
    std::string problem_;
};

} // namespace

void Simulation::Build(ColliderRecord& record) {
    record.needsBuild = false;
    b2Body* body = record.attached ? record.attached->body : record.ownBody;
    if (!body) return DestroyFixtures(record);
    std::vector<b2Fixture*> spare;
    spare.swap(record.fixtures);
    Collider2D& collider = *record.collider;
    record.matrix = ColliderMatrix(record);
    record.stamp = collider.GetTransform().WorldStamp();
    record.layer = collider.GetGameObject()->Layer();
    if (record.ownBody) {
        const Vec3 p = collider.GetTransform().Position();
        record.ownBody->SetTransform({p.x, p.y}, ToRadians(collider.GetTransform().Rotation()));
    }
    FixtureBuilder builder(record, body, record.matrix, pieces_);
    builder.SetSpare(&spare);
    collider.BuildShapes(builder);
    for (b2Fixture* f : spare)
        f->SetDensity(0); // so Box2D's mass pass per removal is trivial
    for (b2Fixture* f : spare)
        body->DestroyFixture(f);
    // Reused fixtures changed shape in place: their broad-phase boxes follow now.
    if (builder.Reused()) body->SetTransform(body->GetPosition(), body->GetAngle());
    // Whatever rests on changed shapes must notice: wake the body and everything it touches.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
    if (!builder.Problem().empty()) {
        if (!record.degenerate)
            Log::Warning(collider.TypeName().empty() ? std::string_view("Collider2D") : collider.TypeName(),
                         " on '", collider.GetGameObject()->Name(), "': ", builder.Problem(),
                         "; that part has no shape");
        record.degenerate = true;
    } else {
        record.degenerate = false;
    }
    if (record.attached && !record.attached->massDirty) {
        record.attached->massDirty = true;
        massDirty_.push_back(record.attached);
    }
}

} // namespace engine::physics
