#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {
// Sharp corners would throw the outline far out; past this the corner is cut at this many half-widths.
constexpr float kMiterLimit = 2.0f;

// Fills dir[from..] with the directions of the segments of `points` (dir holds one per segment and
// its entries before `from` are final): a zero-length segment borrows its neighbour's direction.
void SegmentDirections(const std::vector<Vec3>& points, std::vector<Vec2>& dir, std::size_t from) {
    for (std::size_t i = from; i < dir.size(); ++i)
        dir[i] = (Vec2(points[i + 1]) - Vec2(points[i])).Normalized();
    for (std::size_t i = std::max<std::size_t>(from, 1); i < dir.size(); ++i)
        if (dir[i] == Vec2{}) dir[i] = dir[i - 1];
    if (from > 0) return; // the entries before `from` lead to a moving segment, so none is still zero
    for (std::size_t i = dir.size(); i-- > 1;)
        if (dir[i - 1] == Vec2{}) dir[i - 1] = dir[i];
    if (!dir.empty() && dir[0] == Vec2{})
        for (Vec2& d : dir)
            d = {1, 0};
}

// The vertex pair of point i, `width` wide, mitred between its segments' directions.
void BakePair(const std::vector<Vec3>& points, const std::vector<Vec2>& dir, std::size_t i, float width,
              const Affine2& toLocal, Vec2* pair) {
    Vec2 in = i > 0 ? dir[i - 1] : (dir.empty() ? Vec2{1, 0} : dir[0]);
    Vec2 out = i < dir.size() ? dir[i] : in;
    Vec2 tangent = (in + out).Normalized();
    if (tangent == Vec2{}) tangent = out;
    Vec2 normal{-tangent.y, tangent.x}; // left of travel
    float cosHalf = Vec2::Dot(normal, Vec2{-out.y, out.x});
    float scale = cosHalf > 1.0f / kMiterLimit ? 1.0f / cosHalf : kMiterLimit;
    float half = width * 0.5f * scale;
    Vec2 p = points[i];
    pair[0] = toLocal.Apply(p + normal * half);
    pair[1] = toLocal.Apply(p - normal * half);
}

bool SameAffine(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
} // namespace

float WidthCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey &a = keys[i - 1], &b = keys[i];
        if (t <= b.time)
            return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time)
                                   : b.value;
    }
    return keys.back().value;
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)] : Vec3{};
}

LineMesh LineRenderer::BakeMesh(const Camera* camera) const {
    LineMesh mesh;
    BakeMesh(camera, mesh);
    return mesh;
}

void LineRenderer::BakeMesh(const Camera* /*camera*/, LineMesh& mesh) const {
    // An orthographic 2D camera always looks down z, so the strip faces it whatever the camera is.
    mesh.vertices.clear();
    mesh.colors.clear();
    mesh.indices.clear();
    const std::size_t n = positions.size();
    if (n == 0) return;
    // Strokes re-bake on every added point: keep the scratch buffers between calls.
    thread_local std::vector<float> fraction;
    thread_local std::vector<Vec2> dir;
    fraction.assign(n, 0.0f);
    float total = 0;
    for (std::size_t i = 1; i < n; ++i) {
        total += Vec2::Distance(positions[i - 1], positions[i]);
        fraction[i] = total;
    }
    for (std::size_t i = 0; i < n; ++i)
        fraction[i] = total > 0 ? fraction[i] / total : (n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);

    dir.assign(n > 1 ? n - 1 : 0, Vec2{});
    SegmentDirections(positions, dir, 0);

    Affine2 toLocal = useWorldSpace ? GetTransform().WorldToLocal() : Affine2{};
    mesh.colors.reserve(n * 2);
    mesh.indices.reserve(n > 1 ? 6 * (n - 1) : 0);
    mesh.vertices.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        BakePair(positions, dir, i, WidthAt(fraction[i]), toLocal, &mesh.vertices[2 * i]);
        Color c = Color::Lerp(startColor, endColor, fraction[i]);
        mesh.colors.push_back(c);
        mesh.colors.push_back(c);
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int a = 2 * i;
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2})
            mesh.indices.push_back(k);
    }
}

void LineRenderer::BakeStrip(LineStrip& strip, bool changesAtEnd) const {
    const std::size_t n = positions.size();
    const bool flat = std::all_of(widthCurve.keys.begin(), widthCurve.keys.end(), [&](const CurveKey& k) {
        return k.value == widthCurve.keys.front().value;
    });
    if (!flat) {
        // The width at every point follows its fraction of the length, which any new point changes.
        thread_local LineMesh mesh;
        BakeMesh(nullptr, mesh);
        strip.vertices.assign(mesh.vertices.begin(), mesh.vertices.end());
        strip.baked = false;
        return;
    }
    const float width = WidthAt(0);
    const Affine2 toLocal = useWorldSpace ? GetTransform().WorldToLocal() : Affine2{};
    // The first point that differs from the last bake; the segment ending there is the first to change.
    std::size_t same = 0;
    if (strip.baked && strip.width == width && SameAffine(strip.toLocal, toLocal)) {
        const std::size_t kept = std::min(n, strip.points.size());
        if (!changesAtEnd) {
            while (same < kept && positions[same] == strip.points[same])
                ++same;
        } else if (kept > 0 && positions[0] == strip.points[0]) {
            same = kept;
            while (same > 0 && positions[same - 1] != strip.points[same - 1])
                --same;
        }
        if (same == n && n == strip.points.size()) return;
    }
    std::size_t from = same > 0 ? same - 1 : 0;
    // Segments before the first moving one borrow from it: if that one is among the changed, so are they.
    if (strip.firstMoving >= from) from = 0;
    strip.direction.resize(n > 1 ? n - 1 : 0);
    if (from == 0) {
        strip.firstMoving = 0;
        while (strip.firstMoving < strip.direction.size() &&
               (Vec2(positions[strip.firstMoving + 1]) - Vec2(positions[strip.firstMoving])).Normalized() ==
                   Vec2{})
            ++strip.firstMoving;
    }
    SegmentDirections(positions, strip.direction, from);
    strip.vertices.resize(n * 2);
    for (std::size_t i = from; i < n; ++i)
        BakePair(positions, strip.direction, i, width, toLocal, &strip.vertices[2 * i]);
    // Points before `same` are stored already.
    strip.points.resize(n);
    std::copy(positions.begin() + static_cast<std::ptrdiff_t>(std::min(same, n)), positions.end(),
              strip.points.begin() + static_cast<std::ptrdiff_t>(std::min(same, n)));
    strip.baked = true;
    strip.width = width;
    strip.toLocal = toLocal;
}

void LineRenderer::Draw(Renderer& renderer) {
    if (positions.size() < 2) return;
    Affine2 toWorld = GetTransform().LocalToWorld();
    if (outlineWidth > 0) DrawPass(renderer, toWorld, outlineWidth, &outlineColor);
    DrawPass(renderer, toWorld, 0, nullptr);
}

void LineRenderer::DrawPass(Renderer& renderer, const Affine2& toWorld, float grow, const Color* tint) {
    // The rim widens the whole strip (exact for a flat width curve, which strokes use).
    float kept = widthMultiplier;
    widthMultiplier += 2 * grow;
    BakeMesh(renderer.ViewCamera(), mesh_);
    widthMultiplier = kept;
    vertices_.resize(mesh_.vertices.size());
    for (std::size_t i = 0; i < mesh_.vertices.size(); ++i)
        vertices_[i] = Vertex{toWorld.Apply(mesh_.vertices[i]), tint ? *tint : mesh_.colors[i], {}};
    renderer.DrawGeometry(vertices_, mesh_.indices, nullptr, Space::World);
    if (!roundJoins) return;
    // A disc on every point: round ends and corners without touching the strip.
    constexpr int kSides = 14;
    thread_local std::vector<Vertex> disc;
    thread_local std::vector<int> fan;
    disc.clear();
    fan.clear();
    float total = 0, walked = 0;
    for (std::size_t i = 1; i < positions.size(); ++i)
        total += Vec2::Distance(positions[i - 1], positions[i]);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) walked += Vec2::Distance(positions[i - 1], positions[i]);
        float t = total > 0 ? walked / total : 0.0f;
        float radius = WidthAt(t) * 0.5f + grow;
        Color c = tint ? *tint : Color::Lerp(startColor, endColor, t);
        Vec2 centre = positions[i];
        int first = static_cast<int>(disc.size());
        auto place = [&](Vec2 p) { return useWorldSpace ? p : toWorld.Apply(p); };
        disc.push_back(Vertex{place(centre), c, {}});
        for (int k = 0; k < kSides; ++k) {
            float a = 6.2831853f * static_cast<float>(k) / kSides;
            disc.push_back(Vertex{place(centre + Vec2{std::cos(a), std::sin(a)} * radius), c, {}});
            fan.insert(fan.end(), {first, first + 1 + k, first + 1 + (k + 1) % kSides});
        }
    }
    renderer.DrawGeometry(disc, fan, nullptr, Space::World);
}

} // namespace engine::render
