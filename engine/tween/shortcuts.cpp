/*
 * Builds tweens for common properties by giving To a getter, a setter, an end value and a
 * duration. The Transform shortcuts pass the game object as owner and the Transform as target,
 * while the interface ones pass the same element for both. The lambdas hold their object by
 * reference, so it must outlive any call to them.
 */
#include "engine/tween/shortcuts.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::tween {

Tween LocalMove(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.GetGameObject(), &t, [&t] { return t.LocalPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); },
        end, duration);
}

Tween Move(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.GetGameObject(), &t, [&t] { return t.Position(); }, [&t](Vec3 p) { t.SetPosition(p); }, end,
        duration);
}

Tween Scale(Transform& t, Vec3 end, float duration) {
    return To<Vec3>(
        t.GetGameObject(), &t, [&t] { return t.LocalScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end,
        duration);
}

// The angle is passed as a plain float and nothing here wraps it, so 370 and 10 are different end
// values.
Tween LocalRotate(Transform& t, float degrees, float duration) {
    return To<float>(
        t.GetGameObject(), &t, [&t] { return t.LocalRotation(); }, [&t](float r) { t.SetLocalRotation(r); },
        degrees, duration);
}

} // namespace engine::tween

namespace engine::tween {

// The amount is passed on unclamped; keeping it within 0..1 is up to the caller.
Tween FillAmount(ui::Image& image, float amount, float duration) {
    return To<float>(
        &image, &image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; },
        amount, duration);
}

Tween AnchoredMove(ui::RectTransform& rect, Vec2 end, float duration) {
    return To<Vec2>(
        &rect, &rect, [&rect] { return rect.anchoredPosition; },
        [&rect](Vec2 p) {
            rect.anchoredPosition = p;
            // Runs after each position write, whereas the other interface setters here only assign
            // a field.
            rect.ApplyLayout();
        },
        end, duration);
}

Tween ColorTo(ui::Graphic& graphic, Color end, float duration) {
    return To<Color>(
        &graphic, &graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
        end, duration);
}

Tween Fade(ui::CanvasGroup& group, float alpha, float duration) {
    return To<float>(
        &group, &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
        duration);
}

} // namespace engine::tween
