/*
 * Asks the device for its network state on each decision and remembers only whether the player
 * closed the notice while offline.
 */
#include "screens/ui_no_internet.h"

#include "engine/device/reachability.h"
#include "toolkit/refusal.h"
#include "toolkit/sound_ui.h"

using toolkit::PopupBase;
using toolkit::SoundUI;

namespace screens {

bool InternetController::IsInternet() {
    return engine::Device::IsReachable();
}

void UINoInternet::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnReconnect, [this] { OnReconnectClick(); });
}

void UINoInternet::Hide() {
    // Judged before the base class hides, and only while shown, so hiding a closed notice leaves
    // the flag alone.
    if (IsShow()) dismissed = !InternetController::IsInternet();
    PopupBase::Hide();
}

bool UINoInternet::IsDismissed() {
    // The flag is cleared on asking, so the network's return is noticed only if this is called
    // while online.
    if (InternetController::IsInternet()) dismissed = false;
    return dismissed;
}

void UINoInternet::OnReconnectClick() {
    if (!IsShow()) return;
    if (!InternetController::IsInternet()) {
        toolkit::Refuse(btnReconnect.Get(), STILL_OFFLINE);
        return;
    }
    SoundUI::OnClick_Button();
    Hide();
}

} // namespace screens
