/*
 * Carries one skin from the payload to the close action. Show wraps the skin in a std::any for
 * PopupBase, and Init and OnUseClick read it back through Skin(). OnHideCompleted then runs the
 * action stored for that showing.
 */
#include "game/collection/ui_reward_skin.h"

#include "engine/core/game_object.h"
#include "game/collection/data_dog.h"
#include "toolkit/sound_manager.h"
#include "toolkit/sound_ui.h"

#include <any>

using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::collection {

void UIRewardSkin::Awake() {
    PopupBase::Awake();
    current = engine::Ref<UIRewardSkin>(this);
}

void UIRewardSkin::OnDestroy() {
    if (current.Get() == this) current.Reset();
}

void UIRewardSkin::Show(DataDogSkin* skin, float delay, std::function<void()> onStart,
                        std::function<void()> onClose) {
    PopupBase::Show(std::any(skin), delay, std::move(onStart), std::move(onClose));
}

void UIRewardSkin::Init() {
    if (rtfSpawnDog) rtfSpawnDog->Show(Skin());
    if (gridView && bottom) {
        // Counts down from the grid's y by its height and the gap: y -200, height 300 and offsetY
        // 100 give -600.
        bottom->anchoredPosition.y = gridView->anchoredPosition.y - gridView->Size().y - offsetY;
    }
    if (clip)
        if (auto* sound = NTool::Sound::SoundManager::Instance()) sound->PlaySoundSingle(clip, 1);
}

void UIRewardSkin::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    Listen(btnUse, [this] { OnUseClick(); });
}

void UIRewardSkin::OnHideCompleted() {
    // The member is emptied before the call, so an action that shows this popup again can store a
    // new close action without losing it on return.
    std::function<void()> action = std::move(actionOnClose);
    actionOnClose = {};
    if (action) action();
}

void UIRewardSkin::OnUseClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    DataDogSkin* skin = Skin();
    if (!skin) return;
    if (DataDog* dog = DataDog::Instance()) dog->ChangeSkin(skin);
    Hide();
}

} // namespace game::collection
