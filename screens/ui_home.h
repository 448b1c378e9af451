#pragma once
// UIHome: the home screen, shown with the player's star total (an int) as payload. It shows the
// equipped dog and the buttons to play the current level, open the story list, the settings, the shop,
// the free skin offer, the daily gift and the maker's other games. Each button acts only while the
// screen is shown, plays the click first, hides home and opens its panel with "re-show home" as the
// panel's close action. A button whose panel the scene lacks is hidden, so no button is dead; the
// free-skin button also hides, each time the screen has shown, once the skin it offers is owned, and the
// more-games button shows only while the cross-promotion service lives, which cycles its icon.

#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "screens/dog_home.h"
#include "toolkit/popup_base.h"

#include <functional>
#include <string>

namespace screens {

class HomeController;

/// The home screen.
class UIHome : public toolkit::PopupBase {
public:
    static constexpr float PLAY_LOADING_TIME = 1;

    engine::Ref<engine::ui::Button> btnFreeSkin;
    engine::Ref<engine::ui::Button> btnSetting;
    engine::Ref<engine::ui::Button> btnPlay;
    engine::Ref<engine::ui::Button> btnLevel;
    engine::Ref<engine::ui::Button> btnShop;
    engine::Ref<engine::ui::Button> btnMoreGame;
    engine::Ref<engine::ui::Button> btnDailyGift;
    engine::Ref<DogHome> dog;
    std::string dogFree; // the skin the free-skin button offers (empty: the button only needs the shop)

    /// The star total of the last showing.
    int Star() const { return star; }

    void Start() override;

    static void DescribeFields(engine::FieldList<UIHome>& f) {
        DescribePopupFields(f);
        f("btnFreeSkin", &UIHome::btnFreeSkin)("btnSetting", &UIHome::btnSetting)("btnPlay",
                                                                                  &UIHome::btnPlay)(
            "btnLevel", &UIHome::btnLevel)("btnShop", &UIHome::btnShop)("btnMoreGame", &UIHome::btnMoreGame)(
            "btnDailyGift", &UIHome::btnDailyGift)("dog", &UIHome::dog)("dogFree", &UIHome::dogFree);
    }

protected:
    void Init() override;
    void OnShowCompleted() override;
    void ButtonAddListener() override;

private:
    /// Hides home and opens `panel` with re-show home as its close action.
    void OpenChild(engine::Ref<toolkit::PopupBase> HomeController::*panel, std::any payload = {});
    void ShowButtons();
    /// Wires a button that acts only while shown, after the click.
    void OnButton(const engine::Ref<engine::ui::Button>& button, std::function<void()> action);

    int star = 0;
};

} // namespace screens
