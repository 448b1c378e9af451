/*
 * Turns a component's authored fields into one running tween and keeps its handle. Enabling may
 * call Restart, which kills the old tween, has Make build one for the chosen kind and then adds
 * the shared options and the completion callback; disabling kills it.
 */
#include "engine/tween/tween_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::tween {

void TweenAnimation::OnEnable() {
    if (playOnEnable) Restart();
}

void TweenAnimation::OnDisable() {
    Kill();
}

// Writes the from value at once, not when the delay ends, so the object already shows it while
// waiting. Returns an empty handle when the needed component is absent, and the chained calls in
// Restart then do nothing.
Tween TweenAnimation::Make() {
    Transform& t = GetTransform();
    GameObject& o = *GetGameObject();
    auto missing = [&](const char* what) {
        Log::Warning("TweenAnimation on ", o.Name(), ": no ", what, " to tween");
        return Tween();
    };
    switch (kind) {
    case TweenKind::LocalMove:
        if (useFrom) t.SetLocalPosition(from);
        return LocalMove(t, to, duration);
    case TweenKind::Move:
        if (useFrom) t.SetPosition(from);
        return Move(t, to, duration);
    case TweenKind::Scale: {
        // Documents give 2D scales; depth scale stays as it is.
        float z = t.LocalScale().z;
        if (useFrom) t.SetLocalScale({from.x, from.y, z});
        return Scale(t, {to.x, to.y, z}, duration);
    }
    case TweenKind::LocalRotate:
        if (useFrom) t.SetLocalRotation(from.x);
        return LocalRotate(t, to.x, duration);
    case TweenKind::AnchoredMove: {
        auto* rect = GetComponent<ui::RectTransform>();
        if (!rect) return missing("RectTransform");
        if (useFrom) rect->anchoredPosition = from;
        return AnchoredMove(*rect, to, duration);
    }
    case TweenKind::Fill: {
        auto* image = GetComponent<ui::Image>();
        if (!image) return missing("Image");
        if (useFrom) image->fillAmount = from.x;
        return FillAmount(*image, to.x, duration);
    }
    case TweenKind::Color: {
        auto* graphic = GetComponent<ui::Graphic>();
        if (!graphic) return missing("Graphic");
        if (useFrom) graphic->color = fromColor;
        return ColorTo(*graphic, toColor, duration);
    }
    case TweenKind::Alpha: {
        auto* group = GetComponent<ui::CanvasGroup>();
        if (!group) return missing("CanvasGroup");
        if (useFrom) group->alpha = from.x;
        return Fade(*group, to.x, duration);
    }
    }
    return {};
}

void TweenAnimation::Restart() {
    // Without this the old tween would go on writing the same value as the new one.
    tween_.Kill();
    Ref<TweenAnimation> self(this);
    // onComplete is looked up when the tween ends, so one assigned after Restart is still called;
    // self guards against a component destroyed by then.
    tween_ = Make().With({delay, ease, loops, loopType, realTime}).OnComplete([self] {
        if (self && self->onComplete) self->onComplete();
    });
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

// An ended tween cannot be resumed, so Play then starts a new one.
void TweenAnimation::Play() {
    if (tween_.IsActive())
        tween_.Play();
    else
        Restart();
}

void TweenAnimation::Kill() {
    tween_.Kill();
}

} // namespace engine::tween
