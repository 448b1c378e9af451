#include "game/progression/popup_coming_soon.h"

#include "engine/core/game_object.h"
#include "toolkit/sound_ui.h"

using toolkit::SoundUI;

namespace game::progression {

void PopupComingSoon::Show(std::any, float, std::function<void()>, std::function<void()>) {
    GetGameObject()->SetActive(true);
}

void PopupComingSoon::Hide() {
    GetGameObject()->SetActive(false);
}

void PopupComingSoon::OnEnable() {
    if (btnOK) listener = btnOK->onClick.AddListener([this] { OnClick(); });
}

void PopupComingSoon::OnDisable() {
    if (btnOK && listener >= 0) btnOK->onClick.RemoveListener(listener);
    listener = -1;
}

void PopupComingSoon::OnClick() {
    SoundUI::OnClick_Button();
    UILoading* loading = uiLoading ? uiLoading.Get() : UILoading::Current();
    if (loading) loading->Show({}, {}, {}, SCENE_NAME::Home, LOADING_TIME);
}

} // namespace game::progression
