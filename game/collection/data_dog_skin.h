#pragma once
// DataDogSkin: one authored dog skin. It says how the skin is obtained, which dog template shows it in a
// level ("Dogs/<prefab>") and in the shop ("Dogs/Shop/<prefab>"), and which skin of the dog skeleton it
// selects. Ownership is stored under "Dog.Skin.<name>.Own" (1 = owned; the default comes from
// `isOwner`) and flushed at once; the advertisement unlock under "Dog.Skin.<name>.WatchAds" (a bool,
// left for the next flush). The name is part of both keys, so two skins never share a name.

#include "engine/audio/audio_clip.h"
#include "engine/core/fields.h"
#include "game/collection/dog_type.h"

#include <memory>
#include <string>

namespace game::collection {

/// An authored dog skin record.
class DataDogSkin {
public:
    static inline const std::string FORMAT_KEY_OWN = "Dog.Skin.{0}.Own";
    static inline const std::string FORMAT_KEY_WATCH_ADS = "Dog.Skin.{0}.WatchAds";

    std::string name;
    bool isOwner = false;
    std::string prefab;
    std::shared_ptr<engine::audio::AudioClip> dieClip;
    std::string skinName;
    DOG_TYPE type = DOG_TYPE::UNLOCK_STAR;
    int star = 0;
    DOG_TYPE_EVENT eventType = DOG_TYPE_EVENT::NONE;
    DOG_ADS_STATUS eventAds = DOG_ADS_STATUS::FREE;
    int day = 1;
    std::string keyOwn;      // built by Init
    std::string keyWatchAds; // built by Init

    virtual ~DataDogSkin() = default;
    /// Builds the two keys from the name.
    virtual void Init();

    /// True when the stored ownership value is 1.
    bool Own() const;
    /// Stores ownership (1 or 0) and flushes.
    void SetOwn(bool value);
    /// Whether the advertisement unlock is active (FREE skins always; free daily gifts never).
    bool IsWatchAds() const;
    /// Stores the advertisement-unlock flag without flushing.
    void SetIsWatchAds(bool value);
    /// Makes the skin owned and flushes.
    void Buy() { SetOwn(true); }
    /// Activates the advertisement unlock.
    void WatchAdsActive() { SetIsWatchAds(true); }
    /// Sets the name and the template (authoring).
    void ConfigData(std::string newName, std::string newPrefab);

    DOG_TYPE Type() const { return type; }
    DOG_TYPE_EVENT EventType() const { return eventType; }
    DOG_ADS_STATUS EventAds() const { return eventAds; }
    const std::string& Name() const { return name; }
    int Star() const { return star; }
    const std::string& Prefab() const { return prefab; }
    const std::shared_ptr<engine::audio::AudioClip>& DieClip() const { return dieClip; }
    /// The skeleton skin this skin selects.
    const std::string& Skin() const { return skinName; }
    int Day() const { return day; }
    /// True for an EVENT skin given by the daily gift.
    bool IsDailyGift() const { return type == DOG_TYPE::EVENT && eventType == DOG_TYPE_EVENT::DAILY_GIFT; }

    static void DescribeFields(engine::FieldList<DataDogSkin>& f) {
        f("name", &DataDogSkin::name)("isOwner", &DataDogSkin::isOwner)("prefab", &DataDogSkin::prefab)(
            "dieClip", &DataDogSkin::dieClip)("skinName", &DataDogSkin::skinName)("type", &DataDogSkin::type)(
            "star", &DataDogSkin::star)("eventType", &DataDogSkin::eventType)(
            "eventAds", &DataDogSkin::eventAds)("day", &DataDogSkin::day);
    }
};

} // namespace game::collection
