/*
 * Links the stars through the event bus: a tap only dispatches the star's value, and the lighting
 * happens in UpdateStatus, which the tapped star reaches as a listener like the others.
 */
#include "screens/item_star_rate.h"

#include "toolkit/event_dispatcher.h"
#include "toolkit/popup_base.h"
#include "toolkit/sound_ui.h"

using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::PayloadOr;
using toolkit::SoundUI;

namespace screens {

void ItemStarRate::OnEnable() {
    EventDispatcher::Instance().AddListener(EventName::UpdateStarRate, {this, &ItemStarRate::UpdateStatus},
                                            0);
    engine::ui::Button* tap = button ? button.Get() : GetComponent<engine::ui::Button>();
    if (tap) clickId = tap->onClick.AddListener([this] { OnClick(); });
}

void ItemStarRate::OnDisable() {
    // Names the same object and method pair that OnEnable registered.
    EventDispatcher::Instance().RemoveListener(EventName::UpdateStarRate,
                                               {this, &ItemStarRate::UpdateStatus});
    engine::ui::Button* tap = button ? button.Get() : GetComponent<engine::ui::Button>();
    if (tap && clickId) tap->onClick.RemoveListener(clickId);
    clickId = 0;
}

void ItemStarRate::OnClick() {
    SoundUI::OnClick_Button();
    EventDispatcher::Instance().Dispatch(EventName::UpdateStarRate, std::any(idStar));
}

void ItemStarRate::UpdateStatus(EventName /*event*/, const std::any& value) {
    // A tap on star 3 sends 3: stars 1 to 3 pass, while 4 and 5 go dark. A value of 0 darkens
    // every star from 1 up.
    SetToDefault(PayloadOr(value, 0) >= idStar);
}

void ItemStarRate::SetToDefault(bool isOn) {
    if (engine::GameObject* on = imgStarOn.Get()) on->SetActive(isOn);
    if (engine::GameObject* off = imgStarOff.Get()) off->SetActive(!isOn);
}

} // namespace screens
