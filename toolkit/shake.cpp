/*
 * Runs a real-time tween whose progress ShakeOffset turns into a sideways offset, added to a
 * stored rest position.
 */
#include "toolkit/shake.h"

#include "engine/tween/tween.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace toolkit {

float ShakeOffset(const ShakeDef& def, float t) {
    if (t <= 0 || t >= 1) return 0;
    const float cycles = static_cast<float>(def.swings) * t;
    // With the defaults, t = 1/16 is a quarter cycle, so the sine is 1 and the offset is 18 *
    // 15/16 = 16.875.
    return def.amplitude * (1 - t) * std::sin(cycles * 2 * std::numbers::pi_v<float>);
}

void Shake(engine::ui::RectTransform& rect, const ShakeDef& def) {
    // The running shake's key is the element's position, so ending it puts the element back first.
    const void* key = &rect.anchoredPosition;
    engine::tween::Kill(key, true);
    auto rest = std::make_shared<engine::Vec2>(rect.anchoredPosition);
    auto place = [&rect, rest](float dx) {
        rect.anchoredPosition = {rest->x + dx, rest->y};
        rect.ApplyLayout();
    };
    engine::tween::TweenDef tween;
    tween.owner = &rect;
    tween.target = key;
    tween.duration = def.duration;
    // The rest position is read again when the tween begins; place shares the same pointer, so it
    // uses the updated value.
    tween.begin = [&rect, rest] { *rest = rect.anchoredPosition; };
    tween.apply = [place, def](float t) { place(ShakeOffset(def, t)); };
    tween.snap = [place](bool) { place(0); };
    engine::tween::Start(std::move(tween)).SetRealTime();
}

} // namespace toolkit
