/*
 * Counts a delay down by the chosen clock's frame time, beginning in the current frame, so a delay
 * of zero or less ends without suspending.
 */
#include "toolkit/menu_item.h"

#include "engine/core/time.h"

namespace NTool::UI::MenuAnim {

float MenuItem::FrameTime(bool unScaleTime) {
    return unScaleTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

engine::Routine MenuItem::WaitDelay(float delay, bool unScaleTime, bool show) {
    while (StillRequested(show) && delay > 0) {
        delay -= FrameTime(unScaleTime);
        co_await engine::WaitForEndOfFrame{};
    }
}

} // namespace NTool::UI::MenuAnim
