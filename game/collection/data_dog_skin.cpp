/*
 * Reads and writes a skin's ownership and advertisement flags in player preferences, under keys
 * that Init builds from the name and that must exist before any flag is used.
 */
#include "game/collection/data_dog_skin.h"

#include "toolkit/rw_player_prefs.h"
#include "toolkit/text_format.h"

#include <utility>

namespace game::collection {

using RW::Tools::RWPlayerPrefs;

void DataDogSkin::Init() {
    keyOwn = RW::Utilities::CompositeFormat(FORMAT_KEY_OWN, {name});
    keyWatchAds = RW::Utilities::CompositeFormat(FORMAT_KEY_WATCH_ADS, {name});
}

bool DataDogSkin::Own() const {
    // `isOwner` counts only until a value is stored; a stored 0 overrides it.
    return RWPlayerPrefs::GetInt(keyOwn, isOwner ? 1 : 0) == 1;
}

void DataDogSkin::SetOwn(bool value) {
    RWPlayerPrefs::SetInt(keyOwn, value ? 1 : 0, true);
}

bool DataDogSkin::IsWatchAds() const {
    switch (type) {
    case DOG_TYPE::FREE:
        return true;
    case DOG_TYPE::UNLOCK_STAR:
        break;
    case DOG_TYPE::EVENT:
        // Returns before the lookup, so a stored flag has no effect on a free daily gift.
        if (eventType == DOG_TYPE_EVENT::DAILY_GIFT && eventAds == DOG_ADS_STATUS::FREE) return false;
        break;
    }
    return RWPlayerPrefs::GetBool(keyWatchAds, false);
}

void DataDogSkin::SetIsWatchAds(bool value) {
    RWPlayerPrefs::SetBool(keyWatchAds, value);
}

void DataDogSkin::ConfigData(std::string newName, std::string newPrefab) {
    // The keys keep the old name until Init runs again.
    name = std::move(newName);
    prefab = std::move(newPrefab);
}

} // namespace game::collection
