#pragma once
// UIDailyGift: the seven day slots of the daily gift. Each showing rewrites which day is claimable (the
// next day of the sequence, when it is due) and shows every slot; a claim moves the sequence on and the
// other slots wait for the next showing, so no second gift opens the same day.
//
// The status line under the title counts down to the next gift ("NEXT GIFT IN 03:04:05"), invites the tap
// when one is due and says "ALL COLLECTED!" once the week is done.
//
// ItemDay: one slot. Claimed: the closed gift under the claimed mark (the slot stays, only its button
// stops taking taps). Claimable: the skin's model and the
// claim look (with the video marker when the day asks for one). Otherwise the closed gift. A tap on a
// claimable slot claims at once for a free day, after a rewarded video otherwise; the skin becomes the
// player's and the scene's reward popup shows it.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/collection/daily_gift_controller.h"
#include "game/collection/rtf_spawn_dog.h"
#include "toolkit/event_name.h"
#include "toolkit/popup_base.h"

#include <any>
#include <vector>

namespace game::collection {

/// One day slot.
class ItemDay : public engine::Component {
public:
    int index = 1;
    engine::Ref<engine::ui::Text> txtDay;
    engine::Ref<engine::GameObject> imgIcon;
    engine::Ref<RtfSpawnDog> rtfSpawnDog;
    engine::Ref<engine::GameObject> objClaim;
    engine::Ref<engine::GameObject> objAds;
    engine::Ref<engine::GameObject> objClaimed;
    engine::Ref<engine::ui::Button> btnClick;

    /// Shows the day's state.
    virtual void Show(const ItemDayData& data);
    /// "DAY n".
    void SetTextDay();
    /// Shows the day's skin model.
    void SpawnDog();
    /// A tap: claims when the day is claimable.
    void OnClick();
    /// The claim's video result (a free day succeeds at once).
    void WatchVideoResult(bool isSuccess);
    bool IsClaim() const { return isClaim; }
    bool IsClaimed() const { return isClaimed; }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemDay>& f) {
        f("index", &ItemDay::index)("txtDay", &ItemDay::txtDay)("imgIcon", &ItemDay::imgIcon)(
            "rtfSpawnDog", &ItemDay::rtfSpawnDog)("objClaim", &ItemDay::objClaim)("objAds", &ItemDay::objAds)(
            "objClaimed", &ItemDay::objClaimed)("btnClick", &ItemDay::btnClick);
    }

private:
    ItemDayData data;
    bool isClaimed = false;
    bool isClaim = false;
    int clickId = 0;
};

/// The daily gift popup.
class UIDailyGift : public toolkit::PopupBase {
public:
    std::vector<engine::Ref<ItemDay>> itemDays;
    engine::Ref<engine::GameObject> objHandTut;
    engine::Ref<engine::ui::Text> txtStatus;

    /// The live scene's popup, or nullptr.
    static UIDailyGift* Current() { return current.Get(); }
    /// Number of slots.
    int DayCount() const { return static_cast<int>(itemDays.size()); }
    /// Rewrites the days' flags and shows every slot.
    void InitItem();
    /// Rewrites the status line for the game clock's now.
    void RefreshStatus();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIDailyGift>& f) {
        DescribePopupFields(f);
        f("itemDays", &UIDailyGift::itemDays)("objHandTut",
                                              &UIDailyGift::objHandTut)("txtStatus", &UIDailyGift::txtStatus);
    }

protected:
    void Init() override;
    void ButtonAddListener() override;
    void ButtonRemoveListener() override;

private:
    void OnClaim(toolkit::EventName name, const std::any& index);

    static inline engine::Ref<UIDailyGift> current;
    std::vector<ItemDayData> itemsData;
    std::int64_t statusSecond = -1; // the clock's second the status line was written for
};

} // namespace game::collection
