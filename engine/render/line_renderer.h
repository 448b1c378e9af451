#pragma once
// A polyline drawn as a triangle strip. Points are in world space (useWorldSpace) or in the object's
// local space. Width at a point = widthCurve at the point's fraction of the line's length × widthMultiplier;
// colour runs from startColor to endColor along the length.
//
// BakeMesh(camera) gives the strip the line is drawn from, in the line's local space: exactly one vertex
// pair per point — vertex 2i on the left of the direction of travel, 2i + 1 on the right — with no corner
// or cap vertices, so walking the even vertices forwards and the odd ones backwards traces the outline.
// BakeStrip gives the same vertices for a line that changes a little at a time (a stroke being drawn):
// it keeps the last bake and bakes again only the pairs whose points or neighbours moved.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine::render {

class Camera;

/// One key of a curve: value at time (0..1).
struct CurveKey {
    float time = 0;
    float value = 1;
    static void DescribeFields(FieldList<CurveKey>& f) {
        f("time", &CurveKey::time)("value", &CurveKey::value);
    }
};

/// A piecewise-linear curve over 0..1; no keys reads 1, one key is constant.
struct WidthCurve {
    std::vector<CurveKey> keys{{0, 1}};
    /// The value at time t (clamped to the first and last keys).
    float Evaluate(float t) const;
    static void DescribeFields(FieldList<WidthCurve>& f) { f("keys", &WidthCurve::keys); }
};

/// A baked line: vertices in the line's local space and triangle indices into them.
struct LineMesh {
    std::vector<Vec2> vertices;
    std::vector<Color> colors;
    std::vector<int> indices;
};

/// A line's strip vertices (as BakeMesh's) kept between calls to LineRenderer::BakeStrip, with what
/// they were baked from.
struct LineStrip {
    std::vector<Vec2> vertices;

private:
    friend class LineRenderer;
    std::vector<Vec3> points;    // the positions baked
    std::vector<Vec2> direction; // each segment's direction, zero-length ones borrowed from a neighbour
    std::size_t firstMoving = 0; // the first segment of non-zero length (direction.size() if none)
    bool baked = false;          // false: the whole strip is to bake
    float width = 0;             // the flat width baked with
    Affine2 toLocal;
};

/// The line renderer component.
class LineRenderer final : public Component, public Drawable {
public:
    /// The points (world or local space, see useWorldSpace).
    std::vector<Vec3> positions;
    /// True: points are world positions; false: they move with the object.
    bool useWorldSpace = true;
    /// Width along the line (times widthMultiplier).
    WidthCurve widthCurve;
    /// Scales the curve.
    float widthMultiplier = 0.1f;
    /// Colour at the first point.
    Color startColor = Color::White();
    /// Colour at the last point.
    Color endColor = Color::White();
    /// Rounds the ends and every corner with discs (drawn only; the baked strip keeps one pair a point).
    bool roundJoins = false;
    /// A rim of this many world units drawn around the line in outlineColor (0: none).
    float outlineWidth = 0;
    /// Colour of the rim.
    Color outlineColor{0.1f, 0.08f, 0.12f, 1};

    /// Number of points.
    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// Resizes the point list (new points at the origin).
    void SetPositionCount(int count);
    /// Point i (no-op when out of range).
    void SetPosition(int index, Vec3 position);
    /// Point i (the origin when out of range).
    Vec3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    /// Width at a fraction of the length.
    float WidthAt(float t) const { return widthCurve.Evaluate(t) * widthMultiplier; }

    /// The strip as seen by `camera` (nullptr is fine for orthographic 2D), in the line's local space.
    LineMesh BakeMesh(const Camera* camera) const;
    /// The same mesh baked into `out`, reusing its storage (for lines re-baked every frame).
    void BakeMesh(const Camera* camera, LineMesh& out) const;
    /// Brings `strip` to BakeMesh's vertices, baking again only the pairs around the points that changed
    /// since its last bake (every pair when the width varies along the line, as it then moves with length).
    /// With `changesAtEnd`, for a line that only grows or moves its last points (a stroke being drawn),
    /// it compares the points from the end back to the first unmoved one, and the first point, so the
    /// cost follows the change and not the line's length.
    void BakeStrip(LineStrip& strip, bool changesAtEnd = false) const;

    void OnEnable() override { Enlist(); }
    void OnDisable() override { Delist(); }
    void Draw(Renderer& renderer) override;

    static void DescribeFields(FieldList<LineRenderer>& f) {
        f("positions", &LineRenderer::positions)("useWorldSpace", &LineRenderer::useWorldSpace)(
            "widthCurve", &LineRenderer::widthCurve)("widthMultiplier", &LineRenderer::widthMultiplier)(
            "startColor", &LineRenderer::startColor)("endColor", &LineRenderer::endColor)(
            "roundJoins", &LineRenderer::roundJoins)("outlineWidth", &LineRenderer::outlineWidth)(
            "outlineColor", &LineRenderer::outlineColor)("sortingLayerName", &LineRenderer::sortingLayerName)(
            "sortingOrder", &LineRenderer::sortingOrder);
    }

private:
    // One pass: the strip (and the discs) grown by `grow` on each side, in `tint` or the line's colours.
    void DrawPass(Renderer& renderer, const Affine2& toWorld, float grow, const Color* tint);

    mutable LineMesh mesh_;
    mutable std::vector<Vertex> vertices_;
};

} // namespace engine::render
