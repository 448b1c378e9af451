/*
 * Decides what a shop entry offers for its skin and carries out the button the player presses.
 * GetItemState picks a state, Show copies the record and draws it, and ShowState turns that state
 * into visible objects. Claim and use change the skin data first and then dispatch the skin's
 * name. Enabled entries receive that event in OnUpdateState, the sender included, and adjust their
 * own copies of the state, so the page stays consistent without being rebuilt.
 */
#include "game/collection/item_shop.h"

#include "game/collection/data_dog.h"
#include "game/collection/ui_daily_gift.h"
#include "game/collection/ui_shop.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/system_variables.h"
#include "game/progression/video_button.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/sound_ui.h"
#include "toolkit/text_format.h"

#include <string>

using game::progression::ClickForVideo;
using game::progression::DataLevelController;
using game::progression::SystemVariables;
using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::SoundUI;

namespace game::collection {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::ui::Button>& button, bool active) {
    if (button) button->GetGameObject()->SetActive(active);
}

// Returns 0 for a missing button, which Unlisten reads as nothing to remove.
int ListenClick(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
    return button ? button->onClick.AddListener(std::move(handler)) : 0;
}

void Unlisten(const engine::Ref<engine::ui::Button>& button, int& id) {
    if (button && id) button->onClick.RemoveListener(id);
    // Clearing the id makes a repeated disable harmless and lets the next enable store a fresh
    // one.
    id = 0;
}

} // namespace

// Ownership is tested before the kind, so an owned star skin stays USE or USING even if the total
// is below its requirement. Without a DataDog instance an owned skin reads as USE.
ITEM_SHOP_STATE GetItemState(int starTotal, const DataDogSkin& skin) {
    if (skin.Own()) {
        DataDog* dog = DataDog::Instance();
        const bool equipped = dog && dog->GetSkin(&skin) == dog->IndexSkinCurrent();
        return equipped ? ITEM_SHOP_STATE::USING : ITEM_SHOP_STATE::USE;
    }
    switch (skin.Type()) {
    case DOG_TYPE::UNLOCK_STAR:
        // The requirement is inclusive: for a skin that needs 30 stars, a total of 30 gives CLAIM
        // and 29 gives UNLOCK.
        return starTotal >= skin.Star() ? ITEM_SHOP_STATE::CLAIM : ITEM_SHOP_STATE::UNLOCK;
    case DOG_TYPE::FREE:
        return ITEM_SHOP_STATE::CLAIM;
    case DOG_TYPE::EVENT:
        if (skin.IsDailyGift() && skin.EventAds() == DOG_ADS_STATUS::SHOW_ADS)
            return skin.IsWatchAds() ? ITEM_SHOP_STATE::CLAIM : ITEM_SHOP_STATE::UNLOCK;
        return ITEM_SHOP_STATE::UNLOCK;
    }
    // Reached for a kind outside the enumeration, which therefore shows as locked.
    return ITEM_SHOP_STATE::UNLOCK;
}

void ItemShop::OnEnable() {
    claimId = ListenClick(btnClaim, [this] { OnClaimClick(); });
    useId = ListenClick(btnUse, [this] { OnUseClick(); });
    unlockId = ListenClick(btnUnlock, [this] { OnUnlockClick(); });
    EventDispatcher::Instance().AddListener(EventName::ItemDogInShopUpdateState,
                                            {this, &ItemShop::OnUpdateState});
}

void ItemShop::OnDisable() {
    Unlisten(btnClaim, claimId);
    Unlisten(btnUse, useId);
    Unlisten(btnUnlock, unlockId);
    EventDispatcher::Instance().RemoveListener(EventName::ItemDogInShopUpdateState,
                                               {this, &ItemShop::OnUpdateState});
}

// Draws the entry from scratch, so one entry can go from placeholder to skin and back. The record
// is copied, but the skin it points to is not, so that skin must outlive the entry's use of it.
void ItemShop::Show(const ItemShopData* shown) {
    SetActive(objComingSoon, false);
    GetGameObject()->SetActive(true);
    // A record with a null skin counts as no data, which lets the handlers dereference the skin
    // once they have checked hasData.
    hasData = shown && shown->DogSkin();
    data = hasData ? *shown : ItemShopData();
    if (!hasData) {
        if (rtfSpawnDog) rtfSpawnDog->Hide();
        SetActive(objUnlock, false);
        SetActive(objUsing, false);
        SetActive(btnClaim, false);
        SetActive(btnUse, false);
        if (imgBackground && sprBGNormal) imgBackground->sprite = sprBGNormal;
        if (txtName) txtName->text = "???";
        SetActive(objComingSoon, true);
        return;
    }
    ShowBackground();
    if (txtName) txtName->text = RW::Utilities::ToUpper(data.DogSkin()->Name());
    if (rtfSpawnDog) rtfSpawnDog->Show(data.DogSkin());
    const DataDogSkin& skin = *data.DogSkin();
    const bool byStars = skin.Type() == DOG_TYPE::UNLOCK_STAR;
    // A star skin that needs 30 reads "30", a gift for day 3 reads "DAY 3", and other skins get an
    // empty text.
    if (txtStarUnlock)
        txtStarUnlock->text =
            byStars ? std::to_string(skin.Star())
                    : (skin.IsDailyGift() ? "DAY " + std::to_string(skin.Day()) : std::string());
    SetActive(objStar, byStars);
    ShowState();
}

void ItemShop::ShowBackground() {
    if (!imgBackground) return;
    const auto& sprite = data.State() == ITEM_SHOP_STATE::USING ? sprBGUsing : sprBGNormal;
    // With no sprite set for the state, the current background stays.
    if (sprite) imgBackground->sprite = sprite;
}

// Hides the four state objects before showing one, so no look from the previous state remains.
void ItemShop::ShowState() {
    SetActive(objUnlock, false);
    SetActive(objUsing, false);
    SetActive(btnClaim, false);
    SetActive(btnUse, false);
    switch (data.State()) {
    case ITEM_SHOP_STATE::UNLOCK:
        SetActive(objUnlock, true);
        break;
    case ITEM_SHOP_STATE::USING:
        SetActive(objUsing, true);
        break;
    case ITEM_SHOP_STATE::CLAIM:
        SetActive(btnClaim, true);
        break;
    case ITEM_SHOP_STATE::USE:
        SetActive(btnUse, true);
        break;
    }
}

void ItemShop::OnClaimClick() {
    if (!hasData) return;
    ClickForVideo(btnClaim.Get());
    DataLevelController* levels = DataLevelController::Instance();
    // The video's result can arrive after this entry is gone, so the callback holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<ItemShop> self(this);
    SystemVariables::ShowRewardAds(
        [self](bool isSuccess) {
            if (ItemShop* item = self.Get()) item->WatchAdsResult(isSuccess);
        },
        "SHOP", levels ? levels->LevelMax() : 0);
}

// A failed video changes nothing, so the entry stays claimable and the player can try again.
void ItemShop::WatchAdsResult(bool isSuccess) {
    if (!isSuccess || !hasData) return;
    DataDogSkin* skin = data.DogSkin();
    // The purchase has to come before the first dispatch, because OnUpdateState leaves CLAIM only
    // when the skin is already owned.
    skin->Buy();
    EventDispatcher::Instance().Dispatch(EventName::ItemDogInShopUpdateState, std::any(skin->Name()));
    EventDispatcher::Instance().Dispatch(EventName::WatchAdsInShopSuccessful, std::any(skin));
}

void ItemShop::OnUseClick() {
    if (!hasData) return;
    SoundUI::OnClick_Button();
    // Set before the dispatch so that this entry's own OnUpdateState redraws it as USING, while
    // the entry that was USING falls back to USE.
    data.SetState(ITEM_SHOP_STATE::USING);
    if (DataDog* dog = DataDog::Instance()) dog->ChangeSkin(data.DogSkin());
    EventDispatcher::Instance().Dispatch(EventName::ItemDogInShopUpdateState,
                                         std::any(data.DogSkin()->Name()));
}

void ItemShop::OnUnlockClick() {
    // The sound plays for locked entries of other kinds too, though only a daily gift skin leads
    // anywhere.
    SoundUI::OnClick_Button();
    if (!hasData || !data.DogSkin()->IsDailyGift()) return;
    if (UIDailyGift* gift = UIDailyGift::Current()) gift->Show();
    if (UIShop* shop = UIShop::Current()) shop->Hide();
}

void ItemShop::OnUpdateState(EventName, const std::any& payload) {
    const std::string* name = std::any_cast<std::string>(&payload);
    if (!name || !hasData) return;
    // Example: A is USING and B is put on. The event carries B's name, so A turns USE, B keeps the
    // USING it set itself, and the remaining entries just redraw.
    if (*name != data.DogSkin()->Name() && data.State() == ITEM_SHOP_STATE::USING)
        data.SetState(ITEM_SHOP_STATE::USE);
    // The star total of 0 has no effect here: the skin is owned, so GetItemState returns before it
    // looks at stars.
    if (*name == data.DogSkin()->Name() && data.DogSkin()->Own() && data.State() == ITEM_SHOP_STATE::CLAIM)
        data.SetState(GetItemState(0, *data.DogSkin()));
    ShowBackground();
    ShowState();
}

} // namespace game::collection
