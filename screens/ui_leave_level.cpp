/*
 * Freezes game time while the question is open and gives it back through Resume, whichever exit
 * comes first: Leave, the end of hiding or destruction. `heldTimeScale` is the shared state,
 * negative when nothing is held.
 */
#include "screens/ui_leave_level.h"

#include "engine/core/time.h"
#include "game/gameplay/panel_actions.h"
#include "toolkit/sound_ui.h"

using toolkit::PopupBase;
using toolkit::SoundUI;

namespace screens {

void UILeaveLevel::Init() {
    PopupBase::Init();
    // Recorded only when nothing is held; a second Init while frozen would otherwise store 0 and
    // time would stay stopped.
    if (heldTimeScale < 0) heldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
}

void UILeaveLevel::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnLeave, [this] { OnLeaveClick(); });
}

void UILeaveLevel::OnLeaveClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    // The loading screen fills in game time, so time runs again before it opens.
    Resume();
    Hide();
    panel_actions::GoHome();
}

void UILeaveLevel::OnHideCompleted() {
    Resume();
    PopupBase::OnHideCompleted();
}

void UILeaveLevel::OnDestroy() {
    Resume();
}

void UILeaveLevel::Resume() {
    // Makes repeated calls harmless: after Leave has resumed, the end of hiding finds -1 and does
    // nothing.
    if (heldTimeScale < 0) return;
    engine::Time::SetTimeScale(heldTimeScale);
    heldTimeScale = -1;
}

} // namespace screens
