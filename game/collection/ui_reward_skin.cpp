/*
 * Runs one showing at a time from Show to the stored close action. Show replaces the skin and both
 * actions, connects the buttons, places the model and starts the animation; Use and Close both
 * leave through Hide, whose completion runs the close action. Without a menu animation the
 * completion steps run at once, inside Show or Hide.
 */
#include "game/collection/ui_reward_skin.h"

#include "engine/core/game_object.h"
#include "game/collection/data_dog.h"
#include "toolkit/sound_manager.h"
#include "toolkit/sound_ui.h"

using NTool::UI::MenuAnim::MenuAnimControl;

void UIRewardSkin::Awake() {
    current = engine::Ref<UIRewardSkin>(this);
    menuAnim = engine::Ref<MenuAnimControl>(GetGameObject()->GetComponent<MenuAnimControl>());
}

void UIRewardSkin::OnDestroy() {
    if (current.Get() == this) current.Reset();
}

MenuAnimControl* UIRewardSkin::MenuAnim() {
    // Looked up again while the Ref is empty, so this also works before Awake has run.
    if (!menuAnim) menuAnim = engine::Ref<MenuAnimControl>(GetGameObject()->GetComponent<MenuAnimControl>());
    return menuAnim.Get();
}

bool UIRewardSkin::IsShow() {
    MenuAnimControl* anim = MenuAnim();
    return anim && anim->IsShow();
}

void UIRewardSkin::Show(DataDogSkin* shown, float delay, std::function<void()> onStart,
                        std::function<void()> onClose) {
    skin = shown;
    actionOnStart = std::move(onStart);
    actionOnClose = std::move(onClose);
    // The buttons are connected before the animation starts, but their handlers ignore taps until
    // IsShow() is true.
    ButtonAddListener();
    if (rtfSpawnDog) rtfSpawnDog->Show(skin);
    Init();
    if (MenuAnimControl* anim = MenuAnim())
        anim->Changing_Show(delay, [this] { OnShowCompleted(); });
    else
        OnShowCompleted();
}

void UIRewardSkin::Init() {
    if (gridView && bottom) {
        // Keeps the bottom row `offsetY` below the grid: a grid at y 200 with height 300 and
        // offset 100 puts it at -200.
        bottom->anchoredPosition.y = gridView->anchoredPosition.y - gridView->Size().y - offsetY;
    }
    if (clip)
        if (auto* sound = NTool::Sound::SoundManager::Instance()) sound->PlaySoundSingle(clip, 1);
}

void UIRewardSkin::Hide() {
    ButtonRemoveListener();
    if (MenuAnimControl* anim = MenuAnim())
        anim->Changing_Hide(0, [this] { OnHideCompleted(); });
    else
        OnHideCompleted();
}

void UIRewardSkin::OnShowCompleted() {
    if (actionOnStart) actionOnStart();
}

void UIRewardSkin::OnHideCompleted() {
    // The action may show this popup again, replacing the stored one.
    std::function<void()> action = std::move(actionOnClose);
    // A moved-from std::function is in an unspecified state, so it is emptied here, before the
    // call that may store a new one.
    actionOnClose = {};
    if (action) action();
}

void UIRewardSkin::ButtonAddListener() {
    // Removing first keeps a repeated Show from leaving two handlers on one button.
    ButtonRemoveListener();
    if (btnClose) closeId = btnClose->onClick.AddListener([this] { OnCloseClick(); });
    if (btnUse) useId = btnUse->onClick.AddListener([this] { OnUseClick(); });
}

void UIRewardSkin::ButtonRemoveListener() {
    if (btnClose && closeId) btnClose->onClick.RemoveListener(closeId);
    if (btnUse && useId) btnUse->onClick.RemoveListener(useId);
    closeId = useId = 0;
}

void UIRewardSkin::OnUseClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (!skin) return;
    // Equips before Hide, which may run the close action immediately, so that action already finds
    // the new skin on.
    if (DataDog* dog = DataDog::Instance()) dog->ChangeSkin(skin);
    Hide();
}

void UIRewardSkin::OnCloseClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    Hide();
}
