#pragma once
// ButtonDailyGift: the badge on the home screen's daily-gift button. Whenever the button appears, the
// badge shows exactly when a gift can be claimed (HomeController::IsDailyGiftClaimable).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace screens {

/// The daily-gift button's badge.
class ButtonDailyGift : public engine::Component {
public:
    engine::Ref<engine::GameObject> objNotify;

    /// Shows the badge exactly when a gift can be claimed.
    void Refresh();

    void OnEnable() override { Refresh(); }

    static void DescribeFields(engine::FieldList<ButtonDailyGift>& f) {
        f("objNotify", &ButtonDailyGift::objNotify);
    }
};

} // namespace screens
