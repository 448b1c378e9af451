/*
 * Copies the player's figures from UserIQController once per Show and lays them out, so later
 * changes there appear only at the next Show. The arrow and the faded bar jump to the target, and
 * the main bar then fills up to them.
 */
#include "game/gameplay/user_iq.h"

#include "engine/core/math.h"
#include "engine/tween/shortcuts.h"
#include "game/gameplay/user_iq_controller.h"
#include "toolkit/rw_utils.h"
#include "toolkit/text_format.h"

namespace game::gameplay {

std::string UserIQ::NumberText(float iqLevel) {
    return std::to_string(engine::Mathf::RoundToInt(iqLevel));
}

std::string UserIQ::RankText(const std::string& name, engine::Color color) {
    // The name is coloured before it is capitalised, so any markup that SetColor adds is put in
    // capitals too.
    return "YOU ARE " + RW::Utilities::ToUpper(RW::Utilities::RWUtils::SetColor(name, color));
}

void UserIQ::Show() {
    IQ = UserIQController::IQ();
    IQLevel = UserIQController::IQLevel();
    IQName = UserIQController::IQName();
    IQColor = UserIQController::IQColor();
    IQProcess = UserIQController::IQProcessCurrent();
    GetGameObject()->SetActive(true);
    if (imgProcess) imgProcess->fillAmount = 0;
    if (imgProcessFade) {
        // An earlier Show switches the faded copy off when its fill ends, so it has to be switched
        // on again here.
        imgProcessFade->GetGameObject()->SetActive(true);
        imgProcessFade->fillAmount = IQProcess;
    }
    // The arrow moves along the mask's width: 400 wide at a progress of 0.25 puts it at 100.
    if (rtfArrow && rtfMaskProcess) rtfArrow->anchoredPosition.x = rtfMaskProcess->Size().x * IQProcess;
    if (txtLevelIQ) {
        txtLevelIQ->color = IQColor;
        txtLevelIQ->text = NumberText(IQLevel);
    }
    if (txtRankIQ) txtRankIQ->text = RankText(IQName, IQColor);
    if (engine::ui::Image* bar = imgProcess.Get()) {
        engine::Ref<engine::ui::Image> fade = imgProcessFade;
        // With the default duration of 2, the bar is full 3 s after Show, and the faded copy then
        // has nothing left to mark.
        engine::tween::FillAmount(*bar, IQProcess, duration)
            .SetDelay(1)
            .SetEase(engine::tween::Ease::Linear)
            .OnComplete([fade] {
                if (fade) fade->GetGameObject()->SetActive(false);
            });
    }
}

void UserIQ::Hide() {
    GetGameObject()->SetActive(false);
}

} // namespace game::gameplay
