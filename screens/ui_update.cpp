/*
 * Sends the player to the store page through the facade, then hides the request whether or not a
 * facade was there.
 */
#include "screens/ui_update.h"

#include "engine/core/log.h"
#include "services/qn_interface.h"
#include "toolkit/sound_ui.h"

using toolkit::PopupBase;
using toolkit::SoundUI;

using services::QN_Interface;

namespace screens {

void UIUpdate::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnUpdate, [this] { OnUpdateClick(); });
}

void UIUpdate::OnUpdateClick() {
    // A second tap while the request is closing must not open the store page again.
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (QN_Interface* facade = QN_Interface::Current())
        facade->OpenUpdate();
    else
        engine::Log::Info("Open update: no store page is configured");
    Hide();
}

} // namespace screens
