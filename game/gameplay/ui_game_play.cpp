#include "game/gameplay/ui_game_play.h"

#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/panel_actions.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

using game::actors::ButtonHint;
using game::actors::GAME_STATE;
using game::progression::SystemVariables;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::gameplay {

using game::actors::ButtonHint;
using game::actors::GAME_STATE;
using game::progression::SystemVariables;
using toolkit::PopupBase;
using toolkit::SoundUI;

void PlayMenuItem(const NTool::UI::MenuAnim::MenuItemData& entry, engine::Component& host, bool show) {
    NTool::UI::MenuAnim::MenuItem* item = entry.Item();
    if (!item) return;
    host.StartCoroutine(show ? item->Changing_Show(entry.DelayShow(), true)
                             : item->Changing_Hide(entry.DelayHide(), true));
}

void UIGamePlay::Init() {
    PopupBase::Init();
    if (btnWinHack) btnWinHack->GetGameObject()->SetActive(SystemVariables::IsHackOwner);
    isStartGame = false;
}

void UIGamePlay::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    PlayMenuItem(itemDrawCount, *this, true);
    PlayMenuItem(itemButtonSkip, *this, true);
    GamePlayController* controller = GamePlayController::Instance();
    LevelController* level = controller ? controller->GetLevelController() : nullptr;
    if (ButtonHint* hint = itemHint.Get()) {
        if (level && level->IsHint())
            hint->Show(controller->CheckShowHintTUT());
        else
            hint->Hide();
    }
    if (txtLevel)
        txtLevel->text = RW::Utilities::CompositeFormat(FORMAT_LEVEL,
                                                        {std::to_string(GamePlayController::LevelCurrent())});
}

void UIGamePlay::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnHome, [this] { OnHomeClick(); });
    Listen(btnReplay, [this] { OnReplayClick(); });
    Listen(btnHint, [this] { OnHintClick(); });
    Listen(btnSkip, [this] { OnSkipClick(); });
    Listen(btnWinHack, [this] { OnWinHackClick(); });
}

void UIGamePlay::SetTextDrawCount(int count) {
    if (txtDrawCount) txtDrawCount->text = std::to_string(count);
    if (count > 0) return;
    PlayMenuItem(itemDrawCount, *this, false);
    PlayMenuItem(itemButtonSkip, *this, false);
    if (itemHint) itemHint->Hide();
}

void UIGamePlay::StarUpdate(float process, int star) {
    if (!barStar) return;
    barStar->SetImageProcess(process);
    barStar->SetImageStar(star);
}

void UIGamePlay::OnHomeClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::GoHome();
}

void UIGamePlay::OnReplayClick() {
    if (!IsShow()) return;
    GamePlayController* controller = GamePlayController::Instance();
    if (!controller || !isStartGame) return;
    if (controller->GameState() == GAME_STATE::WIN || controller->GameState() == GAME_STATE::LOSE) return;
    SoundUI::OnClick_Button();
    SystemVariables::SetCountShowInter(SystemVariables::CountShowInter() + 1);
    SystemVariables::ShowInter("GAMEPLAY_CLICK_REPLAY", GamePlayController::LevelCurrent());
    controller->SetLoadingStatic(true);
    controller->GameRestart();
}

void UIGamePlay::GrantHint() {
    GamePlayController* controller = GamePlayController::Instance();
    LevelController* level = controller ? controller->GetLevelController() : nullptr;
    if (!level) return;
    if (level->IsHint() && itemHint) itemHint->Hide();
    level->ShowHint();
}

void UIGamePlay::OnHintClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    GamePlayController* controller = GamePlayController::Instance();
    if (!controller) return;
    if (controller->CheckHintFree()) {
        GrantHint();
        return;
    }
    engine::Ref<UIGamePlay> self(this);
    SystemVariables::ShowRewardAds(
        [self](bool granted) {
            if (granted && self) self->GrantHint();
        },
        "HINT", GamePlayController::LevelCurrent());
}

void UIGamePlay::OnSkipClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::SkipWithVideo("SKIP_LEVEL_GAMEPLAY", engine::Ref<PopupBase>(this));
}

void UIGamePlay::OnWinHackClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (GamePlayController* controller = GamePlayController::Instance()) controller->DeveloperWin();
}

} // namespace game::gameplay
