#pragma once
// UILose: the panel shown 2 s after a loss: the dog in a sad pose, and four ways on. Retry plays the level
// again; Skip, behind a rewarded advertisement, records the level with one star and loads the next; Shop
// opens the star-unlock skins above this panel; Home leaves through the loading screen. Every button does
// nothing unless the panel is showing, and plays the click first.

#include "engine/core/fields.h"
#include "game/actors/dog_animation.h"
#include "toolkit/popup_base.h"

namespace game::gameplay {

/// The lose screen.
class UILose : public toolkit::PopupBase {
public:
    engine::Ref<game::actors::DogAnimationCanvas> dogAnim;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnSkip;
    engine::Ref<engine::ui::Button> btnRetry;
    engine::Ref<engine::ui::Button> btnShop;

    // The buttons.
    void OnRetryClick();
    void OnSkipClick();
    void OnShopClick();
    void OnHomeClick();

    static void DescribeFields(engine::FieldList<UILose>& f) {
        DescribePopupFields(f);
        f("dogAnim", &UILose::dogAnim)("btnHome", &UILose::btnHome)("btnSkip", &UILose::btnSkip)(
            "btnRetry", &UILose::btnRetry)("btnShop", &UILose::btnShop);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
};

} // namespace game::gameplay
