/*
 * The pointer handlers change only pressed_ and leave the visuals to ApplyLook, which derives tint
 * and scale from the current flags. Update reruns it, so a change to interactable or to a group
 * shows without any pointer event. Clicks pass the same IsInteractable gate before listeners run.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && GroupAllows(*GetGameObject(), true);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::Update() {
    ApplyLook();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    bool on = IsInteractable();
    if (g) g->tint = !on ? disabledColor : pressed_ ? pressedColor : normalColor;
    Transform& t = GetTransform();
    bool shrink = pressed_ && on && IsActiveAndEnabled();
    if (shrink && !scaled_) {
        // The rest scale is captured only on the transition into the shrunken state, so repeated
        // calls don't compound: 1 stays at 0.95 and never becomes 0.9025.
        restScale_ = t.LocalScale();
        t.SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!shrink && scaled_) {
        t.SetLocalScale(restScale_);
        scaled_ = false;
    }
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    // Synced even when the value is unchanged, which Start relies on.
    if (GameObject* mark = graphic.Get()) mark->SetActive(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

} // namespace engine::ui
