#include "screens/back_key.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/progression/ui_loading.h"

using game::progression::SCENE_NAME;
using game::progression::UILoading;
using toolkit::PopupBase;

namespace screens {

void BackKey::Update() {
    if (engine::input::GetKeyDown(keyCode)) Back();
}

bool BackKey::Back() {
    for (const engine::Ref<PopupBase>& panel : panels) {
        if (!panel || !panel->GetGameObject()->ActiveInHierarchy() || !panel->IsShow()) continue;
        // Only the top-most panel answers, even when it has no way back.
        const engine::Ref<engine::ui::Button>& close = panel->btnClose;
        return close && close->GetGameObject()->ActiveInHierarchy() && close->Click();
    }
    UILoading* loading = UILoading::Current();
    if (sceneOnBack == SCENE_NAME::NONE || !loading || loading->IsShowing()) return false;
    loading->Show({}, {}, {}, sceneOnBack, loadingTime);
    return true;
}

} // namespace screens
