#pragma once
// PopupComingSoon: the notice shown when the last level is won: more levels are on the way. Show()
// and Hide() switch its object on and off (a show while shown does nothing more); its OK button plays
// the click and leaves for Home through the play scene's loading screen (`uiLoading`, or the scene's
// current one), 1 s long.

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "game/progression/ui_loading.h"
#include "toolkit/popup_base.h"

namespace game::progression {

/// The coming-soon notice.
class PopupComingSoon : public toolkit::PopupBase {
public:
    static constexpr float LOADING_TIME = 1;

    engine::Ref<engine::ui::Button> btnOK;
    engine::Ref<UILoading> uiLoading;

    /// Switches the notice on.
    void Show(std::any data = {}, float delay = 0, std::function<void()> actionOnStart = {},
              std::function<void()> actionOnClose = {}) override;
    /// Switches the notice off.
    void Hide() override;
    /// OK: the click, then Home.
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<PopupComingSoon>& f) {
        DescribePopupFields(f);
        f("btnOK", &PopupComingSoon::btnOK)("uiLoading", &PopupComingSoon::uiLoading);
    }

private:
    int listener = -1;
};

} // namespace game::progression
