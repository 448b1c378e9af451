/*
 * Turns an offered skin into an owned one by way of a rewarded video. Init reads the skin from the
 * popup's payload and keeps it, so the name, the picture and the later purchase work on the same
 * object. A press on btnClaim runs OnClaimClick, whose callback brings the video's result to
 * WatchAdsResult; there the skin is bought and passed on together with actionOnClose.
 */
#include "game/collection/ui_get_skin.h"

#include "game/collection/ui_reward_skin.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "game/progression/video_button.h"
#include "toolkit/sound_manager.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

using game::progression::ClickForVideo;
using game::progression::DataLevelController;
using game::progression::SystemVariables;
using toolkit::PayloadOr;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::collection {

void UIGetSkin::Awake() {
    PopupBase::Awake();
    current = engine::Ref<UIGetSkin>(this);
}

void UIGetSkin::OnDestroy() {
    // Another instance may have registered itself since, and its entry must stay.
    if (current.Get() == this) current.Reset();
}

void UIGetSkin::Init() {
    PopupBase::Init();
    SystemVariables::OnVibrate();
    skin = PayloadOr<DataDogSkin*>(Data(), nullptr);
    SetTextSkinName();
    if (dogAnimShow && skin) {
        // The first showing comes before the picture has ever been active: find its skeleton now.
        dogAnimShow->Awake();
        dogAnimShow->SetSkin(skin->Skin());
    }
    if (clip)
        if (auto* sound = NTool::Sound::SoundManager::Instance()) sound->PlaySoundSingle(clip, 1);
}

void UIGetSkin::SetTextSkinName() {
    if (!txtSkinName || !skin) return;
    txtSkinName->text = RW::Utilities::ToUpper(skin->Name());
}

void UIGetSkin::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnClaim, [this] { OnClaimClick(); });
}

void UIGetSkin::OnClaimClick() {
    if (!IsShow()) return;
    ClickForVideo(btnClaim.Get());
    DataLevelController* levels = DataLevelController::Instance();
    // The result may arrive after this popup has gone, so the callback holds a Ref and drops the
    // result when it no longer resolves.
    engine::Ref<UIGetSkin> self(this);
    SystemVariables::ShowRewardAds(
        [self](bool isSuccess) {
            if (UIGetSkin* popup = self.Get()) popup->WatchAdsResult(isSuccess);
        },
        "GET_SKIN_IN_GAME", levels ? levels->LevelCurrent() : 0);
}

void UIGetSkin::WatchAdsResult(bool isSuccess) {
    // Without success the skin stays unbought here and the popup keeps its listeners.
    if (!isSuccess) return;
    // Away without its own close action: the reward popup continues the win screen instead.
    ButtonRemoveListener();
    if (auto* anim = MenuAnim()) anim->Changing_Hide(0, {});
    if (skin) skin->Buy();
    if (UIRewardSkin* reward = UIRewardSkin::Current()) reward->Show(skin, 0, {}, actionOnClose);
}

} // namespace game::collection
