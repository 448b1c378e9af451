#pragma once
// Button and Toggle: clickable elements. Both tint their target graphic (the Graphic on the same object
// unless set) for their state — normal, pressed while held, disabled when not interactable — and shrink
// slightly while pressed, the pressed look players expect from a finger.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/detail/events.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

/// Shared state of clickable elements.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;
    Ref<Graphic> targetGraphic;

    /// True while interactable and no CanvasGroup above forbids interaction.
    bool IsInteractable() const;
    /// True while a pointer holds it down.
    bool IsPressed() const { return pressed_; }

    bool HandlesClicks() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;

protected:
    void ApplyLook();
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

/// Fields shared by every Selectable's DescribeFields.
template <class T> void DescribeSelectableFields(FieldList<T>& f) {
    f("interactable", &Selectable::interactable)("normalColor", &Selectable::normalColor)(
        "pressedColor", &Selectable::pressedColor)("disabledColor", &Selectable::disabledColor)(
        "pressedScale", &Selectable::pressedScale)("targetGraphic", &Selectable::targetGraphic);
}

/// A push button.
class Button : public Selectable {
public:
    /// Called on every click while interactable.
    Listeners<> onClick;

    /// Clicks it as a player would (what scripted clicks call); false when not interactable.
    bool Click();
    void OnPointerClick(const PointerEvent& e) override;

    static void DescribeFields(FieldList<Button>& f) { DescribeSelectableFields(f); }
};

/// An on/off switch; its `graphic` object (a check mark) is shown while on.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<GameObject> graphic;
    /// Called with the new value when it changes.
    Listeners<bool> onValueChanged;

    /// Sets the value; listeners hear it when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEvent& e) override;
    void Start() override { SetIsOn(isOn, false); }

    static void DescribeFields(FieldList<Toggle>& f) {
        DescribeSelectableFields(f);
        f("isOn", &Toggle::isOn)("graphic", &Toggle::graphic);
    }
};

} // namespace engine::ui
