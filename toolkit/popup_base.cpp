/*
 * Runs a popup from Show to its close action, leaving the motion to the MenuAnimControl on the
 * same object. Show stores the payload and both actions, wires the buttons and starts the
 * animation; Hide unwires them and plays it backwards. The start and close actions run when those
 * animations complete, or at once when there is no control.
 */
#include "toolkit/popup_base.h"

#include "engine/core/game_object.h"
#include "toolkit/sound_ui.h"

namespace toolkit {

void PopupBase::Awake() {
    menuAnim = GetComponent<NTool::UI::MenuAnim::MenuAnimControl>();
}

NTool::UI::MenuAnim::MenuAnimControl* PopupBase::MenuAnim() {
    // Looked up again while empty, so a call that comes before Awake still finds the control.
    if (!menuAnim) menuAnim = GetComponent<NTool::UI::MenuAnim::MenuAnimControl>();
    return menuAnim.Get();
}

bool PopupBase::IsShow() {
    NTool::UI::MenuAnim::MenuAnimControl* control = MenuAnim();
    return control && control->IsShow();
}

void PopupBase::Show(std::any payload, float delay, std::function<void()> onStart,
                     std::function<void()> onClose) {
    data = std::move(payload);
    actionOnStart = std::move(onStart);
    actionOnClose = std::move(onClose);
    Init();
    ButtonAddListener();
    if (NTool::UI::MenuAnim::MenuAnimControl* control = MenuAnim()) {
        // The control ignores this when already shown: the payload and actions are replaced, but
        // the new start action does not run. The weak reference covers a popup destroyed before
        // the animation ends.
        control->Changing_Show(delay, [self = engine::Ref<PopupBase>(this)] {
            if (PopupBase* popup = self.Get()) popup->OnShowCompleted();
        });
    } else if (actionOnStart) {
        actionOnStart();
    }
}

void PopupBase::Hide() {
    // Unwired before the animation starts, so clicks during the hide do nothing.
    ButtonRemoveListener();
    NTool::UI::MenuAnim::MenuAnimControl* control = MenuAnim();
    if (!control) {
        OnHideCompleted();
        return;
    }
    control->Changing_Hide(0, [self = engine::Ref<PopupBase>(this)] {
        if (PopupBase* popup = self.Get()) popup->OnHideCompleted();
    });
}

void PopupBase::OnShowCompleted() {
    if (actionOnStart) actionOnStart();
}

void PopupBase::OnHideCompleted() {
    // A copy runs: the action may show this popup again, which replaces the stored one while it runs.
    std::function<void()> action = actionOnClose;
    if (action) action();
}

void PopupBase::Listen(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
    if (engine::ui::Button* target = button.Get())
        wired.push_back({button, target->onClick.AddListener(std::move(handler))});
}

void PopupBase::ButtonAddListener() {
    // Every Show wires afresh: whatever an earlier Show wired goes first, so a click never runs twice.
    ButtonRemoveListener();
    Listen(btnClose, [this] { OnCloseClick(); });
}

void PopupBase::ButtonRemoveListener() {
    for (Wired& entry : wired)
        if (engine::ui::Button* button = entry.button.Get()) button->onClick.RemoveListener(entry.id);
    wired.clear();
}

void PopupBase::OnCloseClick() {
    // IsShow turns true only when the items start, so a click during the show's delay is ignored.
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    Hide();
}

} // namespace toolkit
