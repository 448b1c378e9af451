/*
 * Implements the panel items' instant setters and their show and hide routines. Each routine calls
 * BeginChange, waits out its delay and works only while isShow still matches its request. A
 * routine that finds itself superseded returns without touching isChanging, since the newer
 * request now owns that flag. When hiding, the object is switched off last, so that the motion or
 * fade stays visible until it ends.
 */
#include "toolkit/menu_items.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

namespace NTool::UI::MenuAnim {

// ---- ItemActive ----

void ItemActive::Set_Show() {
    // Writing isShow directly also stops a pending hide, which sees the mismatch at its next
    // check; isChanging is cleared here because that routine will not do it.
    isShow = true;
    isChanging = false;
    GetGameObject()->SetActive(true);
}

void ItemActive::Set_Hide() {
    isShow = false;
    isChanging = false;
    GetGameObject()->SetActive(false);
}

engine::Routine ItemActive::Switch(bool show, float delay, bool unScaleTime) {
    BeginChange(show);
    co_await WaitDelay(delay, unScaleTime, show);
    // WaitDelay also returns early when the request was overtaken, so the state has to be tested
    // again before the object is switched.
    if (!StillRequested(show)) co_return;
    GetGameObject()->SetActive(show);
    isChanging = false;
}

engine::Routine ItemActive::Changing_Show(float delay, bool unScaleTime) {
    return Switch(true, delay, unScaleTime);
}

engine::Routine ItemActive::Changing_Hide(float delay, bool unScaleTime) {
    return Switch(false, delay, unScaleTime);
}

// ---- ItemScale ----

void ItemScale::RestartTween() {
    // Looked up on first use and kept; an object without a tween is simply switched on.
    if (!tween) tween = GetComponent<engine::tween::TweenAnimation>();
    if (tween) tween->Restart();
}

void ItemScale::Set_Show() {
    ItemActive::Set_Show();
    RestartTween();
}

// Differs from the inherited Switch only in restarting the tween once the object is active. Hiding
// still uses Switch, so no tween is started for it.
engine::Routine ItemScale::Changing_Show(float delay, bool unScaleTime) {
    BeginChange(true);
    co_await WaitDelay(delay, unScaleTime, true);
    if (!StillRequested(true)) co_return;
    GetGameObject()->SetActive(true);
    RestartTween();
    isChanging = false;
}

// ---- ItemImageTranformColor ----

void ItemImageTranformColor::Awake() {
    // An authored reference wins over the graphic on the same object.
    if (!thisImage) thisImage = GetComponent<engine::ui::Graphic>();
    isShow = GetGameObject()->ActiveSelf();
}

void ItemImageTranformColor::Set_Show() {
    isShow = true;
    isChanging = false;
    GetGameObject()->SetActive(true);
    if (thisImage) thisImage->color = showColor;
}

void ItemImageTranformColor::Set_Hide() {
    isShow = false;
    isChanging = false;
    if (thisImage) thisImage->color = hideColor;
    GetGameObject()->SetActive(false);
}

engine::Routine ItemImageTranformColor::Fade(bool show, float delay, bool unScaleTime) {
    BeginChange(show);
    // A show activates the object before the delay, so it already appears in its current colour
    // while waiting.
    if (show) GetGameObject()->SetActive(true);
    // Starting from the current colour lets a reversed fade continue without a jump, though it
    // still takes its full time.
    engine::Color start = thisImage ? thisImage->color : engine::Color::White();
    engine::Color target = show ? showColor : hideColor;
    float time = show ? showTime : hideTime;
    // Progress gained per second: a time of 0.5 gives 2, so a 0.1 second frame adds 0.2. A time of
    // zero or less gives 1, a fade of one second.
    float speed = time <= 0 ? 1.0f : 1.0f / time;
    co_await WaitDelay(delay, unScaleTime, show);
    float progress = 0;
    while (StillRequested(show)) {
        progress = std::min(1.0f, progress + FrameTime(unScaleTime) * speed);
        // Fetched anew each frame because the graphic may be destroyed between frames; progress
        // goes on regardless, so the change still finishes.
        if (engine::ui::Graphic* graphic = thisImage.Get())
            graphic->color = {
                start.r + (target.r - start.r) * progress, start.g + (target.g - start.g) * progress,
                start.b + (target.b - start.b) * progress, start.a + (target.a - start.a) * progress};
        if (progress >= 1) {
            isChanging = false;
            if (!show) GetGameObject()->SetActive(false);
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine ItemImageTranformColor::Changing_Show(float delay, bool unScaleTime) {
    return Fade(true, delay, unScaleTime);
}

engine::Routine ItemImageTranformColor::Changing_Hide(float delay, bool unScaleTime) {
    return Fade(false, delay, unScaleTime);
}

// ---- ItemMove ----

void ItemMove::Awake() {
    if (!thisRectTF) thisRectTF = GetComponent<engine::ui::RectTransform>();
    isShow = GetGameObject()->ActiveSelf();
}

void ItemMove::Set_Show() {
    isShow = true;
    isChanging = false;
    GetGameObject()->SetActive(true);
    if (thisRectTF) thisRectTF->anchoredPosition = showPos;
}

void ItemMove::Set_Hide() {
    isShow = false;
    isChanging = false;
    if (thisRectTF) thisRectTF->anchoredPosition = hidePos;
    GetGameObject()->SetActive(false);
}

// Moves at constant speed from wherever the element is now, and returns on arrival, on a newer
// request or when the element is gone.
engine::Routine ItemMove::Leg(bool show, engine::Vec2 target, float speed, bool unScaleTime) {
    while (StillRequested(show)) {
        engine::ui::RectTransform* rect = thisRectTF.Get();
        if (!rect) co_return;
        engine::Vec2 delta = target - rect->anchoredPosition;
        float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        float step = FrameTime(unScaleTime) * speed;
        // Lands exactly on the target when the step covers the rest, which prevents overshooting
        // and a division by zero. With 20 left and a step of 8 it moves 8/20 of delta; with 5 left
        // it lands.
        if (distance <= step || distance == 0)
            rect->anchoredPosition = target;
        else
            rect->anchoredPosition = rect->anchoredPosition + delta * (step / distance);
        engine::Vec2 left = target - rect->anchoredPosition;
        // Compares the squared distance, so the leg ends within 0.00001 units of the target.
        if (left.x * left.x + left.y * left.y < 1e-10f) co_return;
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Routine ItemMove::Slide(bool show, float delay, bool unScaleTime) {
    BeginChange(show);
    if (show) GetGameObject()->SetActive(true);
    co_await WaitDelay(delay, unScaleTime, show);
    if (!StillRequested(show)) co_return;
    // Speed comes from the full span between the rest positions, not from the current place. With
    // 100 units in 0.5 seconds it is 200 per second, so a slide reversed halfway needs only 0.25
    // seconds back.
    engine::Vec2 from = show ? hidePos : showPos;
    engine::Vec2 target = show ? showPos : hidePos;
    float time = show ? showTime : hideTime;
    float divisor = time <= 0 ? 1.0f : time;
    engine::Vec2 span = target - from;
    float d = std::sqrt(span.x * span.x + span.y * span.y);
    if ((show ? showType : hideType) == MoveType::PingPong) {
        float force = show ? showForcePingPong : hideForcePingPong;
        // The turning point lies `force` beyond the target on the line from the start end.
        engine::Vec2 turn = d > 0 ? target + span * (force / d) : from;
        // The way out is d + force and the way back is force. From 0 to 100 with a force of 20 it
        // turns at 120 and covers 140 units, all within the configured time.
        float speed = (d + 2 * force) / divisor;
        co_await Leg(show, turn, speed, unScaleTime);
        co_await engine::WaitForEndOfFrame{}; // the turning point shows for a frame
        if (!StillRequested(show)) co_return;
        co_await Leg(show, target, speed, unScaleTime);
    } else {
        co_await Leg(show, target, d / divisor, unScaleTime);
    }
    // A leg also returns when overtaken, so only the request that still stands may end the change
    // and switch the object off.
    if (!StillRequested(show)) co_return;
    isChanging = false;
    if (!show) GetGameObject()->SetActive(false);
}

engine::Routine ItemMove::Changing_Show(float delay, bool unScaleTime) {
    return Slide(true, delay, unScaleTime);
}

engine::Routine ItemMove::Changing_Hide(float delay, bool unScaleTime) {
    return Slide(false, delay, unScaleTime);
}

} // namespace NTool::UI::MenuAnim
