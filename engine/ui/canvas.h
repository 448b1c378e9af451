#pragma once
// Canvas: the root of an interface tree. Every frame it lays its tree out and draws its graphics in
// hierarchy order (later siblings on top), as one entry of the display's sorted draw list.
//
// Render modes:
//   - ScreenSpaceOverlay: the canvas covers the logical screen; canvas units × the scale factor are pixels.
//   - ScreenSpaceCamera: laid out like an overlay; sorted with the world's draw list by its sorting layer
//     and order (the overlay is on the "UI" layer by default).
//   - WorldSpace: the canvas's own RectTransform sizeDelta is its area, placed in the world by its
//     Transform (usually scaled down to metres); drawn through the main camera.
//
// CanvasScaler (on the canvas object) picks the scale factor: with reference resolution R and screen S,
// factor = 2^lerp(log2(Sw/Rw), log2(Sh/Rh), matchWidthOrHeight), so 0 matches width and 1 height.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace engine::ui {

/// Where a canvas is drawn.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of an interface tree.
class Canvas : public Component, public render::Drawable {
public:
    Canvas() { sortingLayerName = "UI"; }
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    /// Canvas units to screen pixels (1 without a scaler; world-space canvases use their Transform).
    float ScaleFactor() const;
    /// The canvas area in canvas units.
    Vec2 Size() const;
    /// True for the two screen-space modes (their world space is screen pixels).
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    /// Lays the whole tree out now (the canvas does this before drawing and before raycasts).
    void UpdateLayout();
    /// A screen point (pixels, bottom-left origin) in the canvas's world space (itself for screen space).
    Vec2 ScreenToCanvasWorld(Vec2 screen) const;

    /// Every active canvas, bottom first (the order they are drawn in).
    static std::vector<Canvas*> AllBottomFirst();

    void Draw(render::Renderer& renderer) override;
    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<Canvas>& f) {
        f("renderMode", &Canvas::renderMode)("sortingLayerName", &Canvas::sortingLayerName)(
            "sortingOrder", &Canvas::sortingOrder);
    }
};

/// How a canvas scales with the screen.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0; // 0: width, 1: height

    /// The scale factor for a screen size.
    float ScaleFor(Vec2 screen) const;

    static void DescribeFields(FieldList<CanvasScaler>& f) {
        f("referenceResolution", &CanvasScaler::referenceResolution)("matchWidthOrHeight",
                                                                     &CanvasScaler::matchWidthOrHeight);
    }
};

/// Fades and blocks a subtree: alpha multiplies down the tree; interactable and blocksRaycasts too.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void DescribeFields(FieldList<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
            "blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

/// The alpha every CanvasGroup above (and on) an object gives it.
float GroupAlpha(const GameObject& object);
/// False when a CanvasGroup above (or on) the object blocks raycasts or interaction.
bool GroupAllows(const GameObject& object, bool forInteraction);

} // namespace engine::ui
