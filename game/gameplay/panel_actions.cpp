#include "game/gameplay/panel_actions.h"

#include "game/gameplay/game_play_controller.h"
#include "game/progression/system_variables.h"

using game::gameplay::GamePlayController;
using game::progression::SCENE_NAME;
using game::progression::SystemVariables;
using toolkit::PopupBase;

namespace game::gameplay {

using game::gameplay::GamePlayController;
using game::progression::SCENE_NAME;
using game::progression::SystemVariables;
using toolkit::PopupBase;

} // namespace game::gameplay

namespace panel_actions {

void RetryLevel() {
    if (GamePlayController* controller = GamePlayController::Instance()) {
        controller->SetLoadingStatic(true);
        controller->GameRestart();
    }
}

void OpenStarShop() {
    if (GamePlayController* controller = GamePlayController::Instance())
        controller->ShowShop(GamePlayController::SHOP_STAR_SKINS, {});
}

void GoHome() {
    if (GamePlayController* controller = GamePlayController::Instance())
        controller->ShowLoading({}, {}, SCENE_NAME::Home, 1);
}

void SkipWithVideo(const std::string& where, engine::Ref<PopupBase> panel) {
    SystemVariables::ShowRewardAds(
        [panel](bool granted) {
            GamePlayController* controller = GamePlayController::Instance();
            if (!granted || !controller) return;
            controller->SetLoadingStatic(true);
            controller->SkipLevel();
            if (PopupBase* shown = panel.Get()) shown->Hide();
        },
        where, GamePlayController::LevelCurrent());
}

} // namespace panel_actions
