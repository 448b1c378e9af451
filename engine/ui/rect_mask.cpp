/*
 * Computes a mask's clip rectangle and tests points against the masks around an object. ScreenRect
 * reduces the element's four corners to one axis-aligned box, and Intersect combines two such
 * boxes where masks nest. InsideMasks uses neither: it climbs the parent chain and asks each
 * masked RectTransform directly, in canvas world space.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine::ui {

std::optional<Rect> RectMask2D::ScreenRect() const {
    const auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas) return std::nullopt;
    std::array<Vec2, 4> corners = rect->WorldCorners();
    if (!canvas->IsScreenSpace()) {
        const render::Camera* camera = render::Camera::Main();
        if (!camera) return std::nullopt;
        for (Vec2& c : corners) {
            Vec3 s = camera->WorldToScreenPoint({c.x, c.y, 0});
            c = {s.x, s.y};
        }
    }
    // A rotated rectangle ends up as its bounding box.
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch count as apart: x spans 0..10 and 10..20 give x0 = x1 = 10, so
    // the result is empty.
    if (x1 <= x0 || y1 <= y0) return Rect{a.x, a.y, 0, 0};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool InsideMasks(const GameObject& object, Vec2 canvasWorldPoint) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject* o = t->GetGameObject();
        auto* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        auto* rect = o->GetComponent<RectTransform>();
        if (rect && !rect->ContainsWorldPoint(canvasWorldPoint)) return false;
    }
    return true;
}

} // namespace engine::ui
