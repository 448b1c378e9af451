/*
 * Shows a notice whose OK button is wired only while the object is enabled, and whose click leads
 * to Home. The object is switched on and off in either case, but the base panel's show and hide
 * run only with an animation controller.
 */
#include "game/progression/popup_coming_soon.h"

#include "engine/core/game_object.h"
#include "toolkit/sound_ui.h"

using toolkit::SoundUI;

namespace game::progression {

void PopupComingSoon::Show(std::any data, float delay, std::function<void()> actionOnStart,
                           std::function<void()> actionOnClose) {
    GetGameObject()->SetActive(true);
    // With an animation controller the notice also counts as shown, like every other panel.
    if (MenuAnim())
        PopupBase::Show(std::move(data), delay, std::move(actionOnStart), std::move(actionOnClose));
}

void PopupComingSoon::Hide() {
    if (MenuAnim()) PopupBase::Hide();
    GetGameObject()->SetActive(false);
}

void PopupComingSoon::OnEnable() {
    if (btnOK) listener = btnOK->onClick.AddListener([this] { OnClick(); });
}

void PopupComingSoon::OnDisable() {
    if (btnOK && listener >= 0) btnOK->onClick.RemoveListener(listener);
    // -1 marks that no subscription is held, so a repeated disable removes nothing.
    listener = -1;
}

void PopupComingSoon::OnClick() {
    SoundUI::OnClick_Button();
    // The assigned screen wins over the scene's current one; with neither, the click only makes
    // its sound.
    UILoading* loading = uiLoading ? uiLoading.Get() : UILoading::Current();
    if (loading) loading->Show({}, {}, {}, SCENE_NAME::Home, LOADING_TIME);
}

} // namespace game::progression
