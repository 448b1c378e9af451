/*
 * Runs the daily gift popup, from choosing the claimable day to handing over its skin. Init asks
 * DailyGiftController for the days' flags and passes one record to each slot that has one. A tap
 * on a claimable slot goes through OnClick, with a video in between when the day asks for one, to
 * WatchVideoResult. That method redraws the slot, dispatches the claim event that the popup
 * records, marks the day claimed and opens the reward popup. Update keeps the status line current.
 */
#include "game/collection/ui_daily_gift.h"

#include "game/collection/ui_reward_skin.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "game/progression/video_button.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/rw_utils.h"
#include "toolkit/sound_ui.h"

using game::progression::ClickForVideo;
using game::progression::DataLevelController;
using game::progression::SystemVariables;
using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::collection {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void ItemDay::OnEnable() {
    if (btnClick) clickId = btnClick->onClick.AddListener([this] { OnClick(); });
}

void ItemDay::OnDisable() {
    if (btnClick && clickId) btnClick->onClick.RemoveListener(clickId);
    clickId = 0;
}

// Works from a copy of the record and tests claimed first, so a day flagged both claimable and
// claimed shows as claimed.
void ItemDay::Show(const ItemDayData& shown) {
    data = shown;
    isClaimed = data.IsClaimed();
    isClaim = data.IsClaim();
    SetTextDay();
    // A day that is not yet due keeps its button interactable; OnClick is what ignores the tap.
    if (btnClick) btnClick->interactable = !isClaimed;
    if (isClaimed) {
        SetActive(objClaim, false);
        SetActive(objAds, false);
        if (rtfSpawnDog) rtfSpawnDog->Hide();
        SetActive(imgIcon, true);
        SetActive(objClaimed, true);
        return;
    }
    const DataDogSkin* skin = data.DogSkin();
    SetActive(objAds, skin && skin->EventAds() != DOG_ADS_STATUS::FREE);
    if (isClaim) {
        SetActive(imgIcon, false);
        SetActive(objClaimed, false);
        SetActive(objClaim, true);
        SpawnDog();
    } else {
        SetActive(objClaim, false);
        if (rtfSpawnDog) rtfSpawnDog->Hide();
        SetActive(objClaimed, false);
        SetActive(imgIcon, true);
    }
}

void ItemDay::SetTextDay() {
    // The number comes from the slot's own index field, not from the day's record.
    if (txtDay) txtDay->text = "DAY " + std::to_string(index);
}

void ItemDay::SpawnDog() {
    if (rtfSpawnDog) rtfSpawnDog->Show(data.DogSkin());
}

void ItemDay::OnClick() {
    if (!isClaim || isClaimed) return;
    const DataDogSkin* skin = data.DogSkin();
    // A day without a skin record takes the free path and needs no video.
    if (!skin || skin->EventAds() == DOG_ADS_STATUS::FREE) {
        SoundUI::OnClick_Button();
        WatchVideoResult(true);
        return;
    }
    ClickForVideo(this);
    DataLevelController* levels = DataLevelController::Instance();
    // The slot may be gone when the video ends, so the callback reaches it through a Ref and
    // checks it first.
    engine::Ref<ItemDay> self(this);
    SystemVariables::ShowRewardAds(
        [self](bool isSuccess) {
            if (ItemDay* day = self.Get()) day->WatchVideoResult(isSuccess);
        },
        "DAILY_GIFT", levels ? levels->LevelMax() : 0);
}

void ItemDay::WatchVideoResult(bool isSuccess) {
    // The flags are tested again because time passes between tap and result; a second success for
    // the same slot stops here and gives nothing.
    if (!isSuccess || isClaimed || !isClaim) return;
    // Set before the dispatch, so listeners that query this slot already see it as claimed.
    isClaimed = isClaim = true;
    SetActive(objClaim, false);
    SetActive(objAds, false);
    SetActive(objClaimed, true);
    if (btnClick) btnClick->interactable = false;
    if (rtfSpawnDog) rtfSpawnDog->Hide();
    SetActive(imgIcon, true);
    // Goes out before data.Claim(), so the popup's OnClaim records the claim while the day itself
    // is not yet marked.
    EventDispatcher::Instance().Dispatch(EventName::OnClaimDailyGiftClick, std::any(index));
    data.Claim();
    if (UIRewardSkin* reward = UIRewardSkin::Current())
        if (DataDogSkin* skin = data.DogSkin()) reward->Show(skin, 0, {}, {});
}

void UIDailyGift::Awake() {
    PopupBase::Awake();
    current = engine::Ref<UIDailyGift>(this);
}

void UIDailyGift::OnDestroy() {
    // Clears the shared reference only if it still points here, so a popup that has since replaced
    // this one stays current.
    if (current.Get() == this) current.Reset();
}

void UIDailyGift::Init() {
    PopupBase::Init();
    // Slots come before the status line, so the text is built after RefreshDays has rewritten the
    // days.
    InitItem();
    RefreshStatus();
}

void UIDailyGift::Update() {
    RW::Utilities::DateTime now = RW::Utilities::RWUtils::GetNow();
    // Compares whole seconds, so at 60 frames per second the text is rebuilt about once in 60
    // updates.
    if (now.Ticks() / RW::Utilities::TimeSpan::TicksPerSecond != statusSecond) RefreshStatus();
}

void UIDailyGift::RefreshStatus() {
    RW::Utilities::DateTime now = RW::Utilities::RWUtils::GetNow();
    statusSecond = now.Ticks() / RW::Utilities::TimeSpan::TicksPerSecond;
    if (txtStatus) txtStatus->text = DailyGiftController::StatusText(now);
}

void UIDailyGift::InitItem() {
    if (itemDays.empty()) return;
    itemsData = DailyGiftController::RefreshDays(DayCount(), DailyGiftController::Today());
    // Stops at the shorter list; slots beyond the returned records keep their previous look.
    for (std::size_t i = 0; i < itemDays.size() && i < itemsData.size(); ++i) {
        // The hand hint follows the first day alone and shows while that day can be claimed and
        // has not been.
        if (i == 0) SetActive(objHandTut, itemsData[0].IsClaim() && !itemsData[0].IsClaimed());
        if (ItemDay* day = itemDays[i].Get()) day->Show(itemsData[i]);
    }
}

void UIDailyGift::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    EventDispatcher::Instance().AddListener(EventName::OnClaimDailyGiftClick, {this, &UIDailyGift::OnClaim});
}

void UIDailyGift::ButtonRemoveListener() {
    PopupBase::ButtonRemoveListener();
    EventDispatcher::Instance().RemoveListener(EventName::OnClaimDailyGiftClick,
                                               {this, &UIDailyGift::OnClaim});
}

// The day number in the payload is ignored; the claim is recorded under today's date.
void UIDailyGift::OnClaim(EventName, const std::any&) {
    SetActive(objHandTut, false);
    DailyGiftController::RecordClaim(DailyGiftController::Today());
    statusSecond = -1; // the day is marked claimed after this event: the next frame rewrites the line
}

} // namespace game::collection
