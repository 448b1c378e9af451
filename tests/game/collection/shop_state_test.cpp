// What a shop entry offers for each kind of shipped skin: owned skins first, then the star total against
// a star skin's requirement, a video for free skins, and the daily gifts' own rules.

#include "collection_fixture.h"

#include "game/collection/item_shop.h"
#include "toolkit/rw_player_prefs.h"

using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::collection::GetItemState;
using game::collection::ITEM_SHOP_STATE;

using namespace collection_test;
using RW::Tools::RWPlayerPrefs;

namespace {

const char* StateName(ITEM_SHOP_STATE state) {
    switch (state) {
    case ITEM_SHOP_STATE::UNLOCK:
        return "UNLOCK";
    case ITEM_SHOP_STATE::USING:
        return "USING";
    case ITEM_SHOP_STATE::CLAIM:
        return "CLAIM";
    case ITEM_SHOP_STATE::USE:
        return "USE";
    }
    return "?";
}

TEST_F(CollectionTest, EachShopEntryShowsTheStateItsSkinAndTheStarTotalGive) {
    enum class Setup { None, Owned, Equipped, VideoUnlocked };
    struct Case {
        const char* skin;
        int starTotal;
        Setup setup;
        ITEM_SHOP_STATE state;
    };
    using S = ITEM_SHOP_STATE;
    for (Case c :
         {// The starter dog is owned and worn from a fresh install; another owned skin is USE until worn.
          Case{"corgi", 0, Setup::None, S::USING}, Case{"dalmatian", 0, Setup::Equipped, S::USING},
          Case{"dalmatian", 0, Setup::Owned, S::USE},
          // A free skin is claimed with a video at any total.
          Case{"dalmatian", 0, Setup::None, S::CLAIM},
          // A star skin is claimable from its requirement on, however it got there.
          Case{"husky", 4, Setup::None, S::UNLOCK}, Case{"husky", 5, Setup::None, S::CLAIM},
          Case{"husky", 6, Setup::None, S::CLAIM}, Case{"golden", 14, Setup::None, S::UNLOCK},
          Case{"golden", 15, Setup::None, S::CLAIM}, Case{"golden", 16, Setup::None, S::CLAIM},
          Case{"choco", 29, Setup::None, S::UNLOCK}, Case{"choco", 30, Setup::None, S::CLAIM},
          Case{"choco", 31, Setup::None, S::CLAIM},
          // Once owned the requirement no longer matters.
          Case{"choco", 0, Setup::Owned, S::USE}, Case{"choco", 0, Setup::Equipped, S::USING},
          // A paid daily gift is claimable only once its video unlock is active, not by stars.
          Case{"shiba", 99, Setup::None, S::UNLOCK}, Case{"shiba", 0, Setup::VideoUnlocked, S::CLAIM},
          Case{"shiba", 0, Setup::Owned, S::USE},
          // A free daily gift comes from the daily gift only, whatever flag is stored.
          Case{"beagle", 99, Setup::VideoUnlocked, S::UNLOCK},
          Case{"beagle", 0, Setup::Equipped, S::USING}}) {
        RWPlayerPrefs::DeleteAll();
        DataDog& dog = MakeDog(ShippedSkins());
        DataDogSkin* skin = Named(dog, c.skin);
        ASSERT_NE(skin, nullptr) << c.skin << " is not in the shipped catalogue";
        if (c.setup == Setup::Owned || c.setup == Setup::Equipped) skin->Buy();
        if (c.setup == Setup::Equipped) dog.ChangeSkin(skin);
        if (c.setup == Setup::VideoUnlocked) skin->SetIsWatchAds(true);
        EXPECT_STREQ(StateName(GetItemState(c.starTotal, *skin)), StateName(c.state))
            << c.skin << " with " << c.starTotal << " stars";
    }
}

} // namespace
