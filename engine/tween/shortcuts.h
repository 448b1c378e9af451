#pragma once
// Ready-made tweens of the usual targets. Each one's target key is the tweened object (the Transform,
// Image, RectTransform or CanvasGroup), so Kill(&transform) ends them, and its owner is the object or
// component that holds it.

#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

/// Moves the local position to `end`.
Tween LocalMove(Transform& transform, Vec3 end, float duration);
/// Moves the world position to `end`.
Tween Move(Transform& transform, Vec3 end, float duration);
/// Scales the local scale to `end`.
Tween Scale(Transform& transform, Vec3 end, float duration);
/// Turns the local rotation to `degrees`.
Tween LocalRotate(Transform& transform, float degrees, float duration);

} // namespace engine::tween

namespace engine::ui {
class Image;
class Graphic;
class RectTransform;
class CanvasGroup;
} // namespace engine::ui

namespace engine::tween {

/// Fills an image to `amount` (0..1).
Tween FillAmount(ui::Image& image, float amount, float duration);
/// Moves an interface element's anchored position to `end`.
Tween AnchoredMove(ui::RectTransform& rect, Vec2 end, float duration);
/// Changes a graphic's colour to `end`.
Tween ColorTo(ui::Graphic& graphic, Color end, float duration);
/// Fades a canvas group's alpha to `alpha`.
Tween Fade(ui::CanvasGroup& group, float alpha, float duration);

} // namespace engine::tween
