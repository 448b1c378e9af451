#pragma once
// ButtonHint: the hint button of the play screen. Shown on levels without a tutorial, with its pointing
// hand at once or after `timeDelayShowHand` seconds; hidden once the hint is granted. Its show and hide
// animation is the TweenAnimation on `itemHint` (restarted to show); to hide, the button shrinks away
// over `timeHide` seconds of real time and then switches its object off.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/tween_animation.h"

namespace game::actors {

/// The hint button.
class ButtonHint : public engine::Component {
public:
    engine::Ref<engine::tween::TweenAnimation> itemHint;
    float timeDelayShowHand = 2;
    float timeHide = 0.25f;
    engine::Ref<engine::GameObject> objHand;

    /// Shows the button, with the hand now or after the delay.
    virtual void Show(bool _isShowHand);
    /// Hides the button.
    virtual void Hide();
    /// Shows the pointing hand.
    void ShowHand();

    static void DescribeFields(engine::FieldList<ButtonHint>& f) {
        f("itemHint", &ButtonHint::itemHint)("timeDelayShowHand", &ButtonHint::timeDelayShowHand)(
            "objHand", &ButtonHint::objHand)("timeHide", &ButtonHint::timeHide);
    }
};

} // namespace game::actors
