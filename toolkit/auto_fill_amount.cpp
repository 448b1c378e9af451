/*
 * Both components start their tween from OnEnable on the image of their own object and do nothing
 * when there is none. Each enable first resets the fill to the start value, and OnDisable kills
 * the image's tweens, so a later enable begins afresh.
 */
#include "toolkit/auto_fill_amount.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/image.h"

namespace toolkit {

namespace {

// Stops every fill tween of the image on `component`'s object.
void StopFill(engine::Component& component) {
    if (auto* image = component.GetComponent<engine::ui::Image>()) engine::tween::Kill(image);
}

} // namespace

void ImageAutoFillAmount::OnEnable() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) return;
    image->fillAmount = startValue;
    engine::tween::FillAmount(*image, endValue, duration).SetEase(ease).SetLoops(isLoop ? -1 : 1, loopType);
}

void ImageAutoFillAmount::OnDisable() {
    StopFill(*this);
}

void AutoFillAmount::OnEnable() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) return;
    image->fillAmount = startValue;
    // The completion callback runs later, when the image may be gone, so it holds a Ref and checks
    // it.
    engine::Ref<engine::ui::Image> target(image);
    float back = startValue;
    engine::tween::FillAmount(*image, endValue, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loop ? -1 : 1, loopType)
        .OnComplete([target, back] {
            if (engine::ui::Image* done = target.Get()) done->fillAmount = back;
        });
}

void AutoFillAmount::OnDisable() {
    StopFill(*this);
}

} // namespace toolkit
