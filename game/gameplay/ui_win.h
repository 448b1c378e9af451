#pragma once
// UIWin: the panel shown 2 s after a win. Once its show animation has finished the star row plays
// (BarStarWin), then the information section opens (dog, star count, IQ title). Next goes to the
// following level (on the last level it shows the coming-soon notice instead), Retry plays the level
// again, Shop opens the star-unlock skins and Home leaves through the loading screen. Every button does
// nothing unless the panel is showing. A win whose total reaches the star goal offers that skin first.

#include "engine/core/fields.h"
#include "game/gameplay/bar_star_win.h"
#include "game/gameplay/popup_win_information.h"
#include "toolkit/popup_base.h"

#include <functional>

namespace game::gameplay {

/// The win screen.
class UIWin : public toolkit::PopupBase {
public:
    engine::Ref<toolkit::PopupBase> popupComingSoon;
    engine::Ref<BarStarWin> barStar;
    engine::Ref<PopupWinInformation> popupInformation;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<engine::ui::Button> btnRetry;
    engine::Ref<engine::ui::Button> btnShop;
    int star = 0;

    /// Offers a reached star skin in the scene's skin offer and animates the panel away meanwhile; once the
    /// offer closes the panel comes back and `onClose` runs.
    virtual void ActiveSkin(game::collection::DataDogSkin* dogSkin, std::function<void()> onClose);
    /// Plays the panel's show animation again (after a popup above it closed).
    void Refersh();

    // The buttons.
    void OnNextClick();
    void OnRetryClick();
    void OnShopClick();
    void OnHomeClick();

    static void DescribeFields(engine::FieldList<UIWin>& f) {
        DescribePopupFields(f);
        f("popupComingSoon", &UIWin::popupComingSoon)("barStar", &UIWin::barStar)(
            "popupInformation", &UIWin::popupInformation)("btnHome", &UIWin::btnHome)(
            "btnNext", &UIWin::btnNext)("btnRetry", &UIWin::btnRetry)("btnShop", &UIWin::btnShop);
    }

protected:
    void Init() override;
    void OnShowCompleted() override;
    void ButtonAddListener() override;
};

} // namespace game::gameplay
