#pragma once
// RectMask2D: clips the drawing of an element and everything under it to the element's rectangle, and
// lets pointer hits reach what lies under it only inside that rectangle. Masks nest: an inner mask
// clips to the overlap of both. A ScrollRect puts one on its viewport, so rows scrolled half out of
// view never draw over (or catch taps meant for) the title, counters or buttons beside the list.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace engine::ui {

/// Clips a subtree of the interface to a rectangle.
class RectMask2D : public Component {
public:
    /// The mask's rectangle on the logical screen (pixels, bottom-left origin), or none when its object
    /// has no RectTransform or lies on a canvas drawn in the world without a main camera.
    std::optional<Rect> ScreenRect() const;

    static void DescribeFields(FieldList<RectMask2D>&) {}
};

/// The overlap of two rectangles (an empty rectangle at a's corner when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

/// False when a world point (of the object's canvas) lies outside any enabled mask above or on the object.
bool InsideMasks(const GameObject& object, Vec2 canvasWorldPoint);

} // namespace engine::ui
