#include "screens/ui_update.h"

#include "engine/core/log.h"
#include "toolkit/sound_ui.h"

namespace screens {

namespace {

std::function<void()>& StoreOpener() {
    static std::function<void()> open;
    return open;
}

} // namespace

void UIUpdate::SetStoreOpener(std::function<void()> open) {
    StoreOpener() = std::move(open);
}

void UIUpdate::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnUpdate, [this] { OnUpdateClick(); });
}

void UIUpdate::OnUpdateClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (StoreOpener())
        StoreOpener()();
    else
        engine::Log::Info("Open update: no store page is configured");
    Hide();
}

} // namespace screens
