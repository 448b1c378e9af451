#pragma once
// UIRate: the rating prompt after some won levels (RateController says when). It opens with the first
// `startInit` stars lit. A tap on a star is the rating: it is stored for good, the player is thanked
// through the installed toolkit::MessagePresenter (the play screen's message popup), five stars also
// open the game's store page, and the prompt closes; its close action continues the win. The close button
// closes it without a rating, so it may come again. While it is open, and for 5 s after, no app-open
// advertisement shows.

#include "engine/core/fields.h"
#include "screens/item_star_rate.h"
#include "toolkit/popup_base.h"

#include <string>
#include <vector>

namespace screens {

/// The rating prompt.
class UIRate : public toolkit::PopupBase {
public:
    static inline const char* MESSAGE_THANKS = "THANK YOU FOR YOUR RATING!";

    std::vector<engine::Ref<ItemStarRate>> itemStars; // in order, star 1 first
    int startInit = 4;                                // stars lit when the prompt opens
    int starNumber = 0;                               // the rating chosen

    /// A star was tapped with `value` (the bus event UpdateStarRate): rate, thank, close.
    void UpdateStar(toolkit::EventName event, const std::any& value);

    static void DescribeFields(engine::FieldList<UIRate>& f) {
        DescribePopupFields(f);
        f("itemStars", &UIRate::itemStars)("startInit", &UIRate::startInit);
    }

    void OnDestroy() override;

protected:
    void Init() override;
    void OnHideCompleted() override;
};

} // namespace screens
