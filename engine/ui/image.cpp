/*
 * Builds the triangles of an image in its local rectangle and draws them in world space.
 * DrawGraphic fits the rectangle to the sprite if asked, gets a mesh from FillMesh, then
 * transforms and colours each point. FillMesh cuts a straight fill with one quad and a partial
 * radial fill with a fan around the centre. Texture coordinates are measured against the whole
 * rectangle, so a partial fill crops the picture and doesn't squeeze it.
 */
#include "engine/ui/image.h"

#include "engine/core/game_object.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Local y goes up and texture v goes down, hence 1 - v. A side of zero length gives 0 for its
// fraction instead of a division by zero.
MeshPoint At(Rect r, Vec2 p) {
    float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {p, {u, 1 - v}};
}

void Quad(std::vector<MeshPoint>& out, Rect whole, Rect part) {
    MeshPoint a = At(whole, part.Min()), b = At(whole, {part.x + part.width, part.y}),
              c = At(whole, part.Max()), d = At(whole, {part.x, part.y + part.height});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the rectangle.
Vec2 Boundary(Rect r, float angle) {
    // The ray meets a vertical side at distance tx and a horizontal one at ty, and the nearer is
    // the exit. For 200 x 100 at 45 degrees these are about 141 and 71, so the point is the centre
    // plus (50, 50). A direction almost parallel to a side gets a huge distance, so the other side
    // wins.
    Vec2 c = r.Center(), d{std::cos(angle), std::sin(angle)};
    float hx = r.width / 2, hy = r.height / 2;
    float tx = std::fabs(d.x) > 1e-7f ? hx / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-7f ? hy / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

void Radial(std::vector<MeshPoint>& out, Rect r, int origin, float amount, bool clockwise) {
    constexpr float kQuarter = Mathf::PI / 2;
    // Bottom, right, top, left: the angle the sweep starts at.
    const float starts[] = {-kQuarter, 0, kQuarter, Mathf::PI};
    float start = starts[std::clamp(origin, 0, 3)];
    float sweep = amount * 2 * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    float end = start + sweep;
    float lo = std::min(start, end), hi = std::max(start, end);
    std::vector<float> angles{lo};
    // The rectangle's corners must be vertices, or the fan would cut them off.
    float corner = std::atan2(r.height, r.width);
    // The sweep can start below zero or pass a full turn, so each corner is tried at several
    // turns. On a square, a quarter clockwise from the top runs from 90 to 0 degrees; the corner
    // at 45 falls inside and gives two triangles.
    for (int turn = -2; turn <= 2; ++turn)
        for (float a : {corner, Mathf::PI - corner, Mathf::PI + corner, 2 * Mathf::PI - corner}) {
            float value = a + static_cast<float>(turn) * 2 * Mathf::PI;
            if (value > lo && value < hi) angles.push_back(value);
        }
    angles.push_back(hi);
    std::sort(angles.begin(), angles.end());
    MeshPoint centre = At(r, r.Center());
    for (std::size_t i = 1; i < angles.size(); ++i)
        out.insert(out.end(), {centre, At(r, Boundary(r, angles[i - 1])), At(r, Boundary(r, angles[i]))});
}

} // namespace

std::vector<MeshPoint> FillMesh(Rect r, FillMethod method, int origin, float amount, bool clockwise) {
    std::vector<MeshPoint> out;
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return out;
    switch (method) {
    case FillMethod::Horizontal: {
        float w = r.width * amount;
        // With width 200 and amount 0.25 the quad is 50 wide; from the right it starts at 150 and
        // shows u from 0.75 to 1.
        Quad(out, r, {origin == FillOrigin::Right ? r.x + r.width - w : r.x, r.y, w, r.height});
        break;
    }
    case FillMethod::Vertical: {
        float h = r.height * amount;
        Quad(out, r, {r.x, origin == FillOrigin::Top ? r.y + r.height - h : r.y, r.width, h});
        break;
    }
    case FillMethod::Radial360:
        if (amount >= 1)
            Quad(out, r, r);
        else
            Radial(out, r, origin, amount, clockwise);
        break;
    }
    return out;
}

void Image::DrawGraphic(const DrawState& state) {
    RectTransform* rt = Rect();
    if (!rt || !state.renderer) return;
    // The qualified name is needed because the member function Rect hides the type here.
    ui::Rect r = rt->GetRect();
    if (preserveAspect && sprite) {
        Vec2 px = sprite->PixelSize();
        if (px.x > 0 && px.y > 0) {
            // The smaller scale keeps the whole sprite inside: 100 x 50 in 200 x 200 gives scale 2
            // and a centred 200 x 100.
            float scale = std::min(r.width / px.x, r.height / px.y);
            Vec2 size = px * scale, c = r.Center();
            r = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        }
    }
    std::vector<MeshPoint> mesh = type == ImageType::Filled
                                      ? FillMesh(r, fillMethod, fillOrigin, fillAmount, fillClockwise)
                                      : FillMesh(r, FillMethod::Horizontal, 0, 1, true);
    if (mesh.empty()) return;
    Affine2 toWorld = GetTransform().LocalToWorld();
    Color c = DrawColor(state.alpha);
    std::vector<render::Vertex> vertices;
    vertices.reserve(mesh.size());
    for (const MeshPoint& m : mesh)
        vertices.push_back({toWorld.Apply(m.position), c, m.uv});
    // The sprite is asked for a texture by the width in screen pixels, not canvas units. Without a
    // sprite the triangles are plain colour.
    const render::Texture* texture = sprite ? sprite->TextureFor(r.width * state.pixelsPerUnit) : nullptr;
    state.renderer->DrawGeometry(vertices, {}, texture, state.space);
}

} // namespace engine::ui
