/*
 * Show arms a countdown that Update advances by each frame's delta time until it reaches the
 * limit.
 */
#include "toolkit/auto_hide.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace toolkit {

void AutoHide::Show(float time, std::function<void()> completed) {
    if (time > 0) timeToLive = time;
    onCompleted = std::move(completed);
    timeCurrent = 0;
    isRun = true;
    GetGameObject()->SetActive(true);
}

void AutoHide::Update() {
    if (!isRun) return;
    timeCurrent += engine::Time::DeltaTime();
    if (timeCurrent < timeToLive) return;
    isRun = false;
    timeCurrent = 0;
    // The action is moved out and the member cleared first, so it runs once, while the object is
    // still active.
    std::function<void()> completed = std::move(onCompleted);
    onCompleted = nullptr;
    if (completed) completed();
    GetGameObject()->SetActive(false);
}

} // namespace toolkit
