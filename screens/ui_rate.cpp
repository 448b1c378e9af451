/*
 * Turns one tap on a star into a stored rating. Init subscribes UpdateStar to the event bus and
 * lights the opening stars; UpdateStar records the answer and hides the prompt. The subscription
 * lasts until the hide has completed or the object is destroyed.
 */
#include "screens/ui_rate.h"

#include "engine/core/log.h"
#include "services/qn_interface.h"
#include "services/rate_controller.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/message_presenter.h"

using services::QN_Interface;
using services::RateController;
using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::PayloadOr;
using toolkit::PopupBase;

namespace screens {

void UIRate::Init() {
    PopupBase::Init();
    EventDispatcher::Instance().AddListener(EventName::UpdateStarRate, {this, &UIRate::UpdateStar}, 0);
    starNumber = 0;
    // With startInit at 4, indexes 0 to 3 are lit and the rest are dark. This is display only:
    // starNumber stays 0 until a tap.
    for (std::size_t i = 0; i < itemStars.size(); ++i)
        if (ItemStarRate* star = itemStars[i].Get()) star->SetToDefault(static_cast<int>(i) < startInit);
    if (QN_Interface* facade = QN_Interface::Current()) facade->SetIsShowAOA(false);
}

void UIRate::UpdateStar(EventName /*event*/, const std::any& value) {
    // A tap while the prompt is leaving is not a second rating.
    if (!IsShow()) return;
    starNumber = PayloadOr(value, 0);
    // The lit stars are the rating, whichever listener of the tap runs first.
    for (std::size_t i = 0; i < itemStars.size(); ++i)
        if (ItemStarRate* star = itemStars[i].Get()) star->SetToDefault(static_cast<int>(i) < starNumber);
    engine::Log::Info("Rate: ", starNumber, " stars");
    if (toolkit::MessagePresenter* presenter = toolkit::MessagePresenter::Current())
        presenter->ShowMessage("", MESSAGE_THANKS);
    else
        engine::Log::Info(MESSAGE_THANKS);
    RateController::SetIsRated(true);
    // Only ratings above 4 go on to the store; a 4 is stored and thanked, nothing more.
    if (starNumber > 4)
        if (QN_Interface* facade = QN_Interface::Current()) facade->RateInApp();
    Hide();
}

void UIRate::OnHideCompleted() {
    // Balances the AddListener in Init, which runs again at the next showing.
    EventDispatcher::Instance().RemoveListener(EventName::UpdateStarRate, {this, &UIRate::UpdateStar});
    PopupBase::OnHideCompleted();
}

// Covers a prompt destroyed while still open, which would otherwise leave the bus holding a
// pointer to a dead object.
void UIRate::OnDestroy() {
    EventDispatcher::Instance().RemoveListener(EventName::UpdateStarRate, {this, &UIRate::UpdateStar});
}

} // namespace screens
