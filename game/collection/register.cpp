/*
 * Ties each component class of the collection to the string the registry knows it by. The classes
 * come from the headers above; DogAnimationShop, for one, has its code beside RtfSpawnDog.
 */
#include "game/collection/register.h"

#include "engine/core/registry.h"
#include "game/collection/data_dog.h"
#include "game/collection/dog_items.h"
#include "game/collection/item_button_shop.h"
#include "game/collection/item_shop.h"
#include "game/collection/rtf_spawn_dog.h"
#include "game/collection/ui_daily_gift.h"
#include "game/collection/ui_get_skin.h"
#include "game/collection/ui_reward_skin.h"
#include "game/collection/ui_shop.h"

namespace game::collection {

void RegisterComponents() {
    // Documents name a component by this string, so it must stay the same even if the class is
    // renamed. Plain records such as DataDogSkin and ItemShopData are not components and have no
    // entry.
    engine::Registry::Register<DataDog>("DataDog");
    engine::Registry::Register<DogAnimationShop>("DogAnimationShop");
    engine::Registry::Register<RtfSpawnDog>("RtfSpawnDog");
    engine::Registry::Register<ItemShop>("ItemShop");
    engine::Registry::Register<DogItems>("DogItems");
    engine::Registry::Register<PopupShop>("PopupShop");
    engine::Registry::Register<ItemButtonShop>("ItemButtonShop");
    engine::Registry::Register<UIShop>("UIShop");
    engine::Registry::Register<UIRewardSkin>("UIRewardSkin");
    engine::Registry::Register<UIGetSkin>("UIGetSkin");
    engine::Registry::Register<ItemDay>("ItemDay");
    engine::Registry::Register<UIDailyGift>("UIDailyGift");
}

} // namespace game::collection
