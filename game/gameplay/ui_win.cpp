/*
 * Runs the win screen as a chain: the panel's show animation ends, the star row plays, and its
 * callback opens the information section, which can call back into ActiveSkin to offer a skin.
 * Each link holds a Ref to the panel and tests it, since the panel may be gone by the time the
 * callback runs. The star count arrives as the popup's payload and is kept in `star` for the later
 * steps.
 */
#include "game/gameplay/ui_win.h"

#include "engine/core/world.h"
#include "game/collection/ui_get_skin.h"
#include "game/gameplay/level_session.h"
#include "game/gameplay/panel_actions.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/popup_coming_soon.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_ui.h"

using game::collection::DataDogSkin;
using game::collection::UIGetSkin;
using game::progression::DataLevelController;
using game::progression::PopupComingSoon;
using game::progression::SystemVariables;
using toolkit::PayloadOr;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::gameplay {

void UIWin::Init() {
    if (popupComingSoon) popupComingSoon->Hide();
    PopupBase::Init();
    // A payload that holds no int counts as 0 stars.
    star = PayloadOr<int>(data, 0);
    if (popupInformation) {
        popupInformation->Hide();
        engine::Ref<UIWin> self(this);
        // The callback is set here, before OnShowCompleted can open the section that uses it.
        popupInformation->activeSkin = [self](DataDogSkin* skin, std::function<void()> then) {
            if (self) self->ActiveSkin(skin, std::move(then));
        };
    }
    if (barStar) barStar->Hide();
}

void UIWin::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    if (!barStar) return;
    engine::Ref<UIWin> self(this);
    // The session is looked up when the row finishes, not when it starts, and the section stays
    // closed if the session has gone by then.
    barStar->Show(star, [self] {
        game::gameplay::LevelSession* session = game::gameplay::LevelSession::Current();
        if (self && self->popupInformation && session)
            self->popupInformation->Show(self->star, session->StarStart(), session->DogSkinActive());
    });
}

void UIWin::ActiveSkin(DataDogSkin* dogSkin, std::function<void()> onClose) {
    UIGetSkin* offer = UIGetSkin::Current();
    // With no skin offer in the scene, onClose runs at once so that the caller's sequence still
    // goes on.
    if (!offer) {
        if (onClose) onClose();
        return;
    }
    engine::Ref<UIWin> self(this);
    // When the offer closes, the panel is brought back before onClose runs, so whatever follows
    // happens on a visible panel. onClose runs even if the panel itself is gone.
    offer->Show(dogSkin, 0, {}, [self, onClose] {
        if (self) self->Refersh();
        if (onClose) onClose();
    });
    if (auto* control = MenuAnim()) control->Changing_Hide(0);
}

void UIWin::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnNext, [this] { OnNextClick(); });
    Listen(btnRetry, [this] { OnRetryClick(); });
    Listen(btnShop, [this] { OnShopClick(); });
    Listen(btnHome, [this] { OnHomeClick(); });
}

void UIWin::Refersh() {
    if (auto* control = MenuAnim()) control->Changing_Show(0);
}

void UIWin::OnNextClick() {
    if (!IsShow()) return;
    SystemVariables::OnVibrate();
    SoundUI::OnClick_Button();
    const DataLevelController* catalogue = DataLevelController::Instance();
    // Without a catalogue the last level cannot be recognised, so the click goes on to NextLevel.
    if (catalogue && catalogue->IsMaxLevel()) {
        // The notice lives in the scene's shell, beyond this panel's own references.
        PopupBase* soon =
            popupComingSoon ? popupComingSoon.Get() : engine::FindObjectOfType<PopupComingSoon>(true);
        if (soon) soon->Show();
    } else {
        panel_actions::NextLevel();
    }
    // The panel closes on both paths, so the notice is not left beneath it.
    Hide();
}

void UIWin::OnRetryClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::RetryLevel();
    Hide();
}

void UIWin::OnShopClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::OpenStarShop();
}

void UIWin::OnHomeClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    panel_actions::GoHome();
}

} // namespace game::gameplay
