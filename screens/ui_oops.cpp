/*
 * Chooses one entry of `datas` by the type in the payload and copies its texts and icon into the
 * popup. Init reads the type before SetData searches for it, and a payload of another kind counts
 * as DEFAULT.
 */
#include "screens/ui_oops.h"

#include "toolkit/sound_ui.h"

using toolkit::PayloadOr;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace screens {

void OOPSData::Show() const {
    if (btnClick) btnClick->GetGameObject()->SetActive(true);
}

void OOPSData::Hide() const {
    if (btnClick) btnClick->GetGameObject()->SetActive(false);
}

void UIOOPS::Init() {
    PopupBase::Init();
    type = PayloadOr<OOPS>(data, OOPS::DEFAULT);
    SetData();
}

void UIOOPS::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    // Every DEFAULT entry's button is wired, not just that of the entry shown.
    for (const OOPSData& entry : datas)
        if (entry.type == OOPS::DEFAULT) Listen(entry.btnClick, [this] { _OnDefaultClick(); });
}

void UIOOPS::SetData() {
    if (datas.empty()) return;
    myData = nullptr;
    for (const OOPSData& entry : datas) {
        entry.Hide();
        // With two entries of one type the first wins, yet both buttons are hidden. The pointer
        // aims into `datas`, so changing that list invalidates it until the next SetData.
        if (!myData && entry.type == type) myData = &entry;
    }
    // Without a match all the buttons stay hidden and the previous texts and icon remain.
    if (!myData) return;
    SetIcon(myData->Icon());
    SetTextNotify(myData->Notify());
    SetTextDes(myData->Description());
    myData->Show();
}

void UIOOPS::SetIcon(const std::shared_ptr<engine::render::Sprite>& sprite) {
    if (!imgIcon) return;
    imgIcon->sprite = sprite;
    // The image takes the picture's own size.
    if (sprite)
        if (auto* rect = imgIcon->Rect()) rect->SetSize(sprite->PixelSize());
}

void UIOOPS::SetTextNotify(const std::string& text) {
    if (txtNotify) txtNotify->text = text;
}

void UIOOPS::SetTextDes(const std::string& text) {
    if (txtDes) txtDes->text = text;
}

void UIOOPS::_OnDefaultClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    Hide();
}

} // namespace screens
