#pragma once
// ItemShop: one entry of a shop page: the skin's model, name and state, and the button for that state.
// UNLOCK shows the requirement, CLAIM a rewarded-video button, USE a put-on button, USING the equipped
// mark; an entry without data is the "???" placeholder. After a claim or a use the entry sends
// ItemDogInShopUpdateState with its skin's name, so the entry that was USING turns USE; a claim also
// sends WatchAdsInShopSuccessful with the skin, and the shop opens the reward popup.
//
// The state of a skin for a star total: owned → USING when equipped, else USE; not owned → by kind:
// star skins CLAIM once the total reaches their requirement, FREE skins CLAIM, daily gifts that ask for
// a video CLAIM once their video unlock is active, every other event skin UNLOCK. The requirement reads
// the stars a star skin needs, and "DAY n" for a daily gift.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/collection/data_dog_skin.h"
#include "game/collection/rtf_spawn_dog.h"
#include "toolkit/event_name.h"

#include <any>
#include <cstdint>
#include <memory>

namespace game::collection {

/// What a shop entry offers.
enum class ITEM_SHOP_STATE : std::int32_t { UNLOCK = 0, USING = 1, CLAIM = 2, USE = 3 };

/// A shop entry's skin and state.
class ItemShopData {
public:
    ItemShopData() = default;
    ItemShopData(DataDogSkin* skin, ITEM_SHOP_STATE state) : dogSkin(skin), state(state) {}

    DataDogSkin* DogSkin() const { return dogSkin; }
    ITEM_SHOP_STATE State() const { return state; }
    void SetState(ITEM_SHOP_STATE value) { state = value; }

private:
    DataDogSkin* dogSkin = nullptr;
    ITEM_SHOP_STATE state = ITEM_SHOP_STATE::UNLOCK;
};

/// The state a skin shows with this star total.
ITEM_SHOP_STATE GetItemState(int starTotal, const DataDogSkin& skin);

/// One shop entry.
class ItemShop : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgBackground;
    std::shared_ptr<engine::render::Sprite> sprBGNormal;
    std::shared_ptr<engine::render::Sprite> sprBGUsing;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<RtfSpawnDog> rtfSpawnDog;
    engine::Ref<engine::GameObject> objUnlock;
    engine::Ref<engine::ui::Text> txtStarUnlock;
    engine::Ref<engine::GameObject> objStar; // the star beside the requirement (star skins only)
    engine::Ref<engine::GameObject> objUsing;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::ui::Button> btnUse;
    engine::Ref<engine::ui::Button> btnUnlock;
    engine::Ref<engine::GameObject> objComingSoon;

    /// Shows a skin in its state, or the placeholder for no data.
    void Show(const ItemShopData* data);
    /// The entry's record (no skin for the placeholder).
    const ItemShopData& Data() const { return data; }
    /// Claim: a rewarded video; on success the skin is owned.
    void OnClaimClick();
    /// Use: equips the skin.
    void OnUseClick();
    /// Unlock: a daily gift skin opens the daily gift instead of the shop.
    void OnUnlockClick();
    /// The result of the claim's video.
    void WatchAdsResult(bool isSuccess);

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemShop>& f) {
        f("imgBackground", &ItemShop::imgBackground)("sprBGNormal", &ItemShop::sprBGNormal)(
            "sprBGUsing", &ItemShop::sprBGUsing)("txtName", &ItemShop::txtName)(
            "rtfSpawnDog", &ItemShop::rtfSpawnDog)("objUnlock", &ItemShop::objUnlock)(
            "txtStarUnlock", &ItemShop::txtStarUnlock)("objStar", &ItemShop::objStar)(
            "objUsing", &ItemShop::objUsing)("btnClaim", &ItemShop::btnClaim)("btnUse", &ItemShop::btnUse)(
            "btnUnlock", &ItemShop::btnUnlock)("objComingSoon", &ItemShop::objComingSoon);
    }

private:
    void OnUpdateState(toolkit::EventName type, const std::any& name);
    void ShowState();
    void ShowBackground();

    ItemShopData data;
    bool hasData = false;
    int claimId = 0, useId = 0, unlockId = 0;
};

} // namespace game::collection
