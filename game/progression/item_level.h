#pragma once
// ItemLevel: one entry of the level select grid: "Level N", the level's picture, its best stars and a
// lock. The picture is the level itself drawn small (level_thumbnail.h), `thumbnailFill` of the picture
// area's height at `itemScale`, or the map's picture template when the level cannot be read. Entries are
// reused as the list scrolls; each Init replaces the picture of the level that used the slot before. A tap on
// an unlocked entry makes that level current and loads the play scene through the level screen's loading
// screen; a tap on a locked entry is refused (it shakes, the denied sound, "Locked! Win level N first.").

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Prefab;
}

namespace game::progression {

/// What one entry shows, built each time the level screen appears.
class ItemLevelData {
public:
    ItemLevelData() = default;
    ItemLevelData(int level, std::shared_ptr<engine::Prefab> prefab, bool isLock, int star)
        : level(level), prefab(std::move(prefab)), isLock(isLock), star(star) {}

    /// The running level number.
    int Level() const { return level; }
    /// The level's list picture template (may be none).
    const std::shared_ptr<engine::Prefab>& Prefab() const { return prefab; }
    /// True while the level is locked.
    bool IsLock() const { return isLock; }
    /// Best stars, 0..3.
    int Star() const { return star; }

private:
    int level = 0;
    std::shared_ptr<engine::Prefab> prefab;
    bool isLock = true;
    int star = 0;
};

/// One entry slot of a level row.
class ItemLevel : public engine::Component {
public:
    static inline const std::string FORMAT_LEVEL = "{0} {1}";
    static inline const std::string LEVEL = "Level";
    static inline const std::string FORMAT_LOCKED = "Locked! Win level {0} first.";

    engine::Ref<engine::ui::Text> txtLevel;
    engine::Ref<engine::ui::RectTransform> rtfMask;
    float itemScale = 0.8f;
    float thumbnailFill = 1.0f;
    engine::Ref<engine::GameObject> objLock;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    std::shared_ptr<engine::render::Sprite> sprStarOn;
    std::shared_ptr<engine::render::Sprite> sprStarOff;
    engine::Ref<engine::ui::Button> btnClick; // the entry's own button when unset

    /// Fills the slot for entry `index` of the list.
    void Init(const ItemLevelData& data, int index);
    /// "Level N".
    void SetTextLevel();
    /// Replaces the picture under the mask with the level drawn small (or the map's picture template).
    void CreateItem();
    /// Shows the lock exactly when the level is locked.
    void SetLock();
    /// The first `star` images on, the rest off.
    void SetStar();
    /// Plays an unlocked level; refuses a locked one.
    void OnClick();
    /// What a tap on locked `level` says: the level to win before it.
    static std::string LockedLine(int level);
    /// The entry's data.
    const ItemLevelData& Data() const { return data; }
    /// The entry's position in the list.
    int Index() const { return index; }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemLevel>& f) {
        f("txtLevel", &ItemLevel::txtLevel)("rtfMask", &ItemLevel::rtfMask)(
            "itemScale", &ItemLevel::itemScale)("thumbnailFill", &ItemLevel::thumbnailFill)(
            "objLock", &ItemLevel::objLock)("stars", &ItemLevel::stars)("sprStarOn", &ItemLevel::sprStarOn)(
            "sprStarOff", &ItemLevel::sprStarOff)("btnClick", &ItemLevel::btnClick);
    }

private:
    int index = 0;
    ItemLevelData data;
    int listener = -1;
};

/// A row of the level grid: its entry slots, left to right.
class ItemLevelPrefab : public engine::Component {
public:
    std::vector<engine::Ref<ItemLevel>> items;

    static void DescribeFields(engine::FieldList<ItemLevelPrefab>& f) { f("items", &ItemLevelPrefab::items); }
};

} // namespace game::progression
