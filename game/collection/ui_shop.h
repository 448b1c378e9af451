#pragma once
// UIShop: the shop, opened with the tab to show (a DOG_TYPE, or its int value) as payload. It shows the
// star total and the open tab's page; tab buttons switch pages while it is open. A successful claim in
// an entry opens the scene's skin reward popup, which rebuilds the tab when it closes.

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/collection/dog_items.h"
#include "game/collection/item_button_shop.h"
#include "toolkit/event_name.h"
#include "toolkit/popup_base.h"

#include <any>

namespace game::collection {

/// The shop.
class UIShop : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Text> txtStar;
    engine::Ref<ItemButtonShop> btnUnlockStar;
    engine::Ref<ItemButtonShop> btnEvent;
    engine::Ref<ItemButtonShop> btnFree;
    engine::Ref<PopupShop> unlockStarShop;
    engine::Ref<PopupShop> eventShop;
    engine::Ref<PopupShop> freeShop;

    /// The live scene's shop, or nullptr.
    static UIShop* Current() { return current.Get(); }
    /// The open tab.
    DOG_TYPE Type() const { return type; }
    /// Rebuilds the open tab.
    void OnShop();

    static void DescribeFields(engine::FieldList<UIShop>& f) {
        DescribePopupFields(f);
        f("txtStar", &UIShop::txtStar)("btnUnlockStar", &UIShop::btnUnlockStar)(
            "btnEvent", &UIShop::btnEvent)("btnFree", &UIShop::btnFree)(
            "unlockStarShop", &UIShop::unlockStarShop)("eventShop", &UIShop::eventShop)("freeShop",
                                                                                        &UIShop::freeShop);
    }

    void Awake() override;
    void OnDestroy() override;

protected:
    void Init() override;
    void OnShowCompleted() override;
    void ButtonAddListener() override;
    void ButtonRemoveListener() override;

private:
    void OnShopClick(toolkit::EventName name, const std::any& type);
    void OnWatchAdsSuccessful(toolkit::EventName name, const std::any& skin);

    static inline engine::Ref<UIShop> current;
    DOG_TYPE type = DOG_TYPE::UNLOCK_STAR;
};

/// A DOG_TYPE payload, given as the enumeration or its int value; `fallback` otherwise.
DOG_TYPE DogTypePayload(const std::any& data, DOG_TYPE fallback);

} // namespace game::collection
