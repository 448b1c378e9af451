#include "screens/ui_no_internet.h"

#include "engine/device/reachability.h"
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

void UINoInternet::OnReconnectClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (InternetController::IsInternet()) Hide();
}

} // namespace screens
