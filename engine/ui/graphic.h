#pragma once
// Graphic: a drawn interface element (Image, Text) with a colour and a raycast-target flag. The
// EventSystem hits only active, enabled graphics with raycastTarget set, top-most first.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace engine::ui {

class Canvas;

/// What a canvas hands its graphics while drawing.
struct DrawState {
    render::Renderer* renderer = nullptr;
    render::Space space = render::Space::Screen;
    float alpha = 1;          // CanvasGroup alpha above the graphic
    float pixelsPerUnit = 1;  // screen pixels per canvas unit (for crisp text and sprites)
    std::optional<Rect> clip; // the logical-screen rectangle masks above the graphic clip it to
};

/// Base of drawn interface elements.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The element's RectTransform (nullptr when the object has none).
    RectTransform* Rect() const { return GetComponent<RectTransform>(); }
    /// The canvas the element is drawn by.
    Canvas* GetCanvas() const;
    /// Draws the element.
    virtual void DrawGraphic(const DrawState& state) = 0;
    /// The colour actually drawn (a button's pressed look tints it).
    Color DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
    /// A multiplier that selectables set for their states (white by default).
    Color tint = Color::White();
};

/// Fields shared by every Graphic's DescribeFields.
template <class T> void DescribeGraphicFields(FieldList<T>& f) {
    f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine::ui
