/*
 * Sets the badge's active state from the daily-gift check at each refresh.
 */
#include "app/button_daily_gift.h"

#include "app/home_controller.h"

void ButtonDailyGift::Refresh() {
    if (objNotify) objNotify->SetActive(HomeController::IsDailyGiftClaimable());
}
