#pragma once
// PopupBase: the base of every screen panel and popup. A panel is opened with a payload and two actions
// and animates in and out through the MenuAnimControl on its own object:
//
//   Show(data, delay, actionOnStart, actionOnClose): stores the three, runs Init() and
//   ButtonAddListener() (on every Show, before any animation), then asks the controller for its show
//   after `delay`; OnShowCompleted runs actionOnStart. Without a controller actionOnStart runs at once.
//   Hide(): ButtonRemoveListener(), then the controller's hide; OnHideCompleted runs actionOnClose.
//   Without a controller OnHideCompleted runs at once.
//
// A show asked of a panel that is already shown, or a hide of one that is not, is ignored by the
// controller, so no completion follows. Subclasses that override a hook call the base version in it, and
// every button handler of a panel does nothing unless IsShow().

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "toolkit/menu_anim_control.h"

#include <any>
#include <functional>
#include <vector>

namespace toolkit {

/// Base of the game's panels.
class PopupBase : public engine::Component {
public:
    engine::Ref<engine::ui::Button> btnClose;

    /// Opens the panel with a payload, after `delay` seconds.
    virtual void Show(std::any data = {}, float delay = 0, std::function<void()> actionOnStart = {},
                      std::function<void()> actionOnClose = {});
    /// Closes the panel.
    virtual void Hide();
    /// The panel's animation controller (looked up again while missing).
    NTool::UI::MenuAnim::MenuAnimControl* MenuAnim();
    /// True while the controller is in the shown state.
    bool IsShow();
    /// The payload of the last Show.
    const std::any& Data() const { return data; }

    void Awake() override;

    static void DescribeFields(engine::FieldList<PopupBase>& f) { DescribePopupFields(f); }
    /// Fields every panel shares, for subclasses' DescribeFields.
    template <class T> static void DescribePopupFields(engine::FieldList<T>& f) {
        f("btnClose", &PopupBase::btnClose);
    }

protected:
    /// After the show animation: runs actionOnStart.
    virtual void OnShowCompleted();
    /// After the hide animation: runs actionOnClose.
    virtual void OnHideCompleted();
    /// On every Show, before the animation.
    virtual void Init() {}
    /// Wires the buttons (the base wires the close button).
    virtual void ButtonAddListener();
    /// Unwires the buttons.
    virtual void ButtonRemoveListener();
    /// The close button: while shown, the click sound and Hide().
    virtual void OnCloseClick();
    /// Subscribes `handler` to a button's clicks until the next ButtonRemoveListener of the base.
    void Listen(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler);

    std::any data;
    std::function<void()> actionOnStart;
    std::function<void()> actionOnClose;

private:
    engine::Ref<NTool::UI::MenuAnim::MenuAnimControl> menuAnim;
    struct Wired {
        engine::Ref<engine::ui::Button> button;
        int id = 0;
    };
    std::vector<Wired> wired;
};

/// Reads a panel payload of type T, or `fallback` when it holds something else.
template <class T> T PayloadOr(const std::any& data, T fallback) {
    if (const T* value = std::any_cast<T>(&data)) return *value;
    return fallback;
}

} // namespace toolkit
