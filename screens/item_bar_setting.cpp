/*
 * Keeps the switch's value and look in step: Show sets the starting value, OnClick flips it, and
 * both redraw through Refresh.
 */
#include "screens/item_bar_setting.h"

#include "engine/ui/image.h"
#include "toolkit/sound_ui.h"

using toolkit::SoundUI;

namespace screens {

void ItemBarSetting::OnEnable() {
    if (btnClick) listener = btnClick->onClick.AddListener([this] { OnClick(); });
}

void ItemBarSetting::OnDisable() {
    if (btnClick && listener >= 0) btnClick->onClick.RemoveListener(listener);
    listener = -1;
}

void ItemBarSetting::Show(bool isOn_, std::function<void()> onClick_) {
    isOn = isOn_;
    onClick = std::move(onClick_);
    Refresh();
}

void ItemBarSetting::Refresh() {
    if (btnClick)
        if (auto* image = btnClick->GetComponent<engine::ui::Image>()) {
            const auto& sprite = isOn ? sprOn : sprOff;
            // A missing picture leaves the one already there.
            if (sprite) image->sprite = sprite;
        }
    if (txtOn) txtOn->SetActive(isOn);
    if (txtOff) txtOff->SetActive(!isOn);
}

void ItemBarSetting::OnClick() {
    SoundUI::OnClick_Button();
    // Flipped before the action runs, so an action that reads IsOn gets the new value.
    isOn = !isOn;
    Refresh();
    if (onClick) onClick();
}

} // namespace screens
