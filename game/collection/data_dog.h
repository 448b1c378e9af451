#pragma once
// DataDog: the dog skin catalogue and the keeper of what the player wears. A skin's index is its
// position in `skins`. Two indices are stored: the equipped skin ("Brizzolan/DogSkin") and the next skin
// stars will unlock, the star goal ("Brizzolan/DogSkinShow"); both default to 0 and are left for the
// next flush. The data manager runs Init once at start-up; Init equips the last owned skin in catalogue
// order when the stored one is out of range or not owned.
//
// The lists for the shop are new lists each time and keep catalogue order among equals.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/collection/data_dog_skin.h"
#include "game/progression/skin_catalogue.h"

#include <string>
#include <vector>

namespace game::collection {

/// The dog skin catalogue.
class DataDog : public engine::Component, public game::progression::SkinCatalogue {
public:
    static inline const std::string FORMAT_PATH_SKIN = "{0}/{1}";
    static inline const std::string RESOURCE_FOLDER_DOG = "Dogs";
    static inline const std::string RESOURCE_FOLDER_SHOP = "Dogs/Shop";
    static inline const std::string KEY_SKIN = "DogSkin";
    static inline const std::string KEY_SKIN_SHOW = "DogSkinShow";

    std::vector<DataDogSkin> skins;

    /// The initialised catalogue, or nullptr.
    static DataDog* Instance() { return instance.Get(); }
    /// Builds every skin's keys and repairs the equipped index.
    void Init() override;
    /// Forgets the initialised instance.
    void SetDestroy() override;
    /// NextSkinShow, for the game manager.
    void PickNextStarGoal() override;

    /// Number of skins.
    int Count() const { return static_cast<int>(skins.size()); }
    /// The stored equipped index.
    int IndexSkinCurrent() const;
    /// Stores the equipped index.
    void SetIndexSkinCurrent(int index);
    /// The equipped skin, or nullptr.
    DataDogSkin* SkinCurrent() { return GetSkin(IndexSkinCurrent()); }
    /// The stored star-goal index.
    int IndexSkinShow() const;
    /// Stores the star-goal index.
    void SetIndexSkinShow(int index);
    /// The star-goal skin, or nullptr.
    DataDogSkin* SkinShow() { return GetSkin(IndexSkinShow()); }

    /// The skin at `index`, or nullptr when out of range.
    DataDogSkin* GetSkin(int index);
    /// The catalogue index of `skin`, or -1 for none or a skin of another catalogue.
    int GetSkin(const DataDogSkin* skin) const;
    /// Equips an owned skin; returns the equipped index afterwards.
    int ChangeSkin(int index);
    /// Equips an owned skin; returns the equipped index afterwards.
    int ChangeSkin(const DataDogSkin* skin);
    /// The equipped skin's name, or "" (for reports and the home screen).
    std::string SkinCurrentName();

    /// "Dogs/<prefab>" of the equipped skin, or "" without a catalogue or with the index out of range.
    static std::string GetPathDog();
    /// "Dogs/Shop/<prefab>" of `skin`, or "" without a catalogue or a skin.
    static std::string GetPathDogShop(const DataDogSkin* skin);

    /// The UNLOCK_STAR skins sorted by required stars.
    std::vector<DataDogSkin*> SkinsUnlockStarSort();
    /// The list of a shop tab (empty for an unknown kind).
    std::vector<DataDogSkin*> GetAllSkin(DOG_TYPE type);
    /// The FREE skins, owned ones first.
    std::vector<DataDogSkin*> GetAllFreeSkin();
    /// The star skins: owned, then advertisement-activated, then the rest, each by required stars.
    std::vector<DataDogSkin*> GetAllUnlockStarSkin();
    /// The EVENT skins, owned ones first.
    std::vector<DataDogSkin*> GetAllEventSkin();
    /// The daily-gift skins by their day.
    std::vector<DataDogSkin*> GetAllEventDailyGiftSkin();
    /// Chooses the next star goal: the first star skin neither owned nor activated; nullptr when none.
    DataDogSkin* NextSkinShow();
    /// The win screen's check: when `starCount` reaches `goal`'s requirement, the goal is activated, the
    /// next goal chosen and the reached skin returned; below it (or without a goal) nullptr. A goal that
    /// is owned, activated or not a star skin is replaced by NextSkinShow first.
    DataDogSkin* ReachStarGoal(int starCount, DataDogSkin* goal);
    /// Developer operation: owns every skin.
    void HackAllSkin();

    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<DataDog>& f) { f("skins", &DataDog::skins); }

private:
    std::vector<DataDogSkin*> OfType(DOG_TYPE type);

    static inline engine::Ref<DataDog> instance;
};

} // namespace game::collection
