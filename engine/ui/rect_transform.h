#pragma once
// RectTransform: the rectangle of an interface element, laid out inside its parent's rectangle.
//
// The anchors (anchorMin, anchorMax, 0..1 of the parent's rectangle) mark a reference area in the parent;
// the element's size is that area's size plus sizeDelta, and its pivot (0..1 of its own rectangle) sits
// at the anchors' pivot-weighted point plus anchoredPosition. Layout writes the result into the object's
// Transform (its local position is the pivot, relative to the parent's pivot), so world matrices,
// hierarchy and tweens of the Transform all work on interface elements too.
//
// Units are canvas units: the canvas scaler turns them into screen pixels (or the canvas's world scale).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

#include <array>

namespace engine::ui {

/// An axis-aligned rectangle: bottom-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    /// The bottom-left corner.
    Vec2 Min() const { return {x, y}; }
    /// The top-right corner.
    Vec2 Max() const { return {x + width, y + height}; }
    /// Width and height.
    Vec2 Size() const { return {width, height}; }
    /// The centre.
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    /// True when p lies inside or on the edge.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

/// The layout rectangle of an interface element.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// The rectangle in its own local space, relative to the pivot (x = -pivot.x * width).
    Rect GetRect() const;
    /// The laid-out size.
    Vec2 Size() const { return GetRect().Size(); }
    /// Sets the size along the anchors (sizeDelta is adjusted for stretched anchors).
    void SetSize(Vec2 size);
    /// The nearest RectTransform above this one, or nullptr (a canvas root's parent area is the canvas).
    RectTransform* ParentRect() const;
    /// Writes the laid-out pivot position into the Transform (Canvas does it every frame, top down).
    void ApplyLayout();
    /// The four corners in world space (screen pixels for screen-space canvases): bl, tl, tr, br.
    std::array<Vec2, 4> WorldCorners() const;
    /// A world point (screen pixels for screen-space canvases) in this rectangle's local space.
    Vec2 WorldToLocal(Vec2 world) const;
    /// True when a world point lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    /// Sets the rectangle that an element without a parent RectTransform lays out in (the canvas does).
    void SetRootArea(Vec2 size) {
        rootArea_ = size;
        hasRootArea_ = true;
    }

    static void DescribeFields(FieldList<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax",
                                                  &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
            "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    // ApplyLayout with the parent's rectangle already known; returns this element's rectangle.
    Rect ApplyLayoutIn(const Rect& parent);
    // Lays out the active children of `parent`, whose rectangle is `parentRect`, and their subtrees.
    static void LayoutChildren(RectTransform& parent, const Rect& parentRect);

    Vec2 rootArea_{0, 0};
    bool hasRootArea_ = false;
    friend class Canvas;
    friend void LayoutTree(RectTransform& root);
};

/// Lays out the subtree under `root` top down (each RectTransform's Transform gets its pivot position).
void LayoutTree(RectTransform& root);

} // namespace engine::ui
