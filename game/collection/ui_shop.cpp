/*
 * Keeps one open tab in `type` and rebuilds the buttons and pages from it. Init sets the tab from
 * the payload, and OnShop fills the page once the popup is fully shown. Afterwards two dispatcher
 * events lead back to OnShop: a tab click, and a successful video, which goes through the reward
 * popup first if the scene has one.
 */
#include "game/collection/ui_shop.h"

#include "engine/core/log.h"
#include "game/collection/data_dog.h"
#include "game/collection/ui_reward_skin.h"
#include "game/progression/data_level_controller.h"
#include "toolkit/event_dispatcher.h"

using game::progression::DataLevelController;
using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::PopupBase;

namespace game::collection {

DOG_TYPE DogTypePayload(const std::any& data, DOG_TYPE fallback) {
    if (const DOG_TYPE* type = std::any_cast<DOG_TYPE>(&data)) return *type;
    if (const int* value = std::any_cast<int>(&data)) {
        // The range is checked before the cast, so -1 or a number above EVENT gives the fallback
        // and not an invalid tab.
        if (*value >= 0 && *value <= static_cast<int>(DOG_TYPE::EVENT)) return static_cast<DOG_TYPE>(*value);
    }
    return fallback;
}

void UIShop::Awake() {
    PopupBase::Awake();
    current = engine::Ref<UIShop>(this);
}

void UIShop::OnDestroy() {
    if (current.Get() == this) current.Reset();
}

void UIShop::Init() {
    PopupBase::Init();
    DataLevelController* levels = DataLevelController::Instance();
    if (txtStar) txtStar->text = std::to_string(levels ? levels->Star() : 0);
    type = DogTypePayload(Data(), DOG_TYPE::UNLOCK_STAR);
}

void UIShop::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    OnShop();
}

void UIShop::OnShop() {
    DataDog* dog = DataDog::Instance();
    std::vector<DataDogSkin*> list = dog ? dog->GetAllSkin(type) : std::vector<DataDogSkin*>{};
    engine::Log::Info("type shop: ", DogTypeName(type), "/ skin count: ", list.size());
    struct Tab {
        DOG_TYPE type;
        engine::Ref<ItemButtonShop>& button;
        engine::Ref<PopupShop>& page;
    };
    // All three tabs are visited on each rebuild, so opening one page also hides the other two. An
    // unset button or page is skipped without affecting the rest of its tab.
    for (Tab tab : {Tab{DOG_TYPE::UNLOCK_STAR, btnUnlockStar, unlockStarShop},
                    Tab{DOG_TYPE::EVENT, btnEvent, eventShop}, Tab{DOG_TYPE::FREE, btnFree, freeShop}}) {
        const bool open = tab.type == type;
        if (tab.button) tab.button->Show(open);
        if (!tab.page) continue;
        if (open)
            tab.page->Show(list);
        else
            tab.page->Hide();
    }
}

void UIShop::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    // Each pair of event and method added here is removed in ButtonRemoveListener; a new listener
    // needs its line in both.
    EventDispatcher::Instance().AddListener(EventName::ButtonInShopClick, {this, &UIShop::OnShopClick});
    EventDispatcher::Instance().AddListener(EventName::WatchAdsInShopSuccessful,
                                            {this, &UIShop::OnWatchAdsSuccessful});
}

void UIShop::ButtonRemoveListener() {
    PopupBase::ButtonRemoveListener();
    EventDispatcher::Instance().RemoveListener(EventName::ButtonInShopClick, {this, &UIShop::OnShopClick});
    EventDispatcher::Instance().RemoveListener(EventName::WatchAdsInShopSuccessful,
                                               {this, &UIShop::OnWatchAdsSuccessful});
}

void UIShop::OnShopClick(EventName, const std::any& payload) {
    // The current tab is the fallback, so an unreadable payload just rebuilds the page already
    // open.
    type = DogTypePayload(payload, type);
    OnShop();
}

void UIShop::OnWatchAdsSuccessful(EventName, const std::any& payload) {
    DataDogSkin* const* skin = std::any_cast<DataDogSkin*>(&payload);
    if (!skin || !*skin) return;
    // The rebuild waits until the reward popup has closed, and the shop may be gone by then; the
    // Ref turns that case into no action.
    engine::Ref<UIShop> self(this);
    auto rebuild = [self] {
        if (UIShop* shop = self.Get()) shop->OnShop();
    };
    if (UIRewardSkin* reward = UIRewardSkin::Current())
        reward->Show(*skin, 0, {}, rebuild);
    else
        rebuild();
}

} // namespace game::collection
