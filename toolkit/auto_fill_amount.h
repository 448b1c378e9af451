#pragma once
// ImageAutoFillAmount and AutoFillAmount: an image's fill animated whenever it is enabled (a loading
// bar, a pulsing ring). ImageAutoFillAmount sets the fill to startValue and tweens it to endValue, once or
// looping; AutoFillAmount waits its delay, tweens once and returns the fill to startValue at the end.
// Disabling stops the image's tweens.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/tween.h"

namespace toolkit {

/// Fill animation of the image on the same object, restarting on every enable.
class ImageAutoFillAmount : public engine::Component {
public:
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    float startValue = 0;
    float endValue = 1;
    float duration = 1;
    bool isLoop = false;
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ImageAutoFillAmount>& f) {
        f("ease", &ImageAutoFillAmount::ease)("startValue", &ImageAutoFillAmount::startValue)(
            "endValue", &ImageAutoFillAmount::endValue)("duration", &ImageAutoFillAmount::duration)(
            "isLoop", &ImageAutoFillAmount::isLoop)("loopType", &ImageAutoFillAmount::loopType);
    }
};

/// A delayed fill animation that falls back to its start value when done.
class AutoFillAmount : public engine::Component {
public:
    float startValue = 0;
    float endValue = 1;
    float duration = 1;
    float delay = 0;
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    bool loop = false;
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<AutoFillAmount>& f) {
        f("startValue", &AutoFillAmount::startValue)("endValue", &AutoFillAmount::endValue)(
            "duration", &AutoFillAmount::duration)("delay", &AutoFillAmount::delay)(
            "ease", &AutoFillAmount::ease)("loop", &AutoFillAmount::loop)("loopType",
                                                                          &AutoFillAmount::loopType);
    }
};

} // namespace toolkit
