/*
 * Copies the claimable test into the badge's active state on each Refresh.
 */
#include "screens/button_daily_gift.h"

#include "screens/home_controller.h"

namespace screens {

void ButtonDailyGift::Refresh() {
    if (objNotify) objNotify->SetActive(HomeController::IsDailyGiftClaimable());
}

} // namespace screens
