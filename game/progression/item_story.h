#pragma once
// ItemStory: one row of the story list: the map's picture, its label (the level range), the stars
// earned out of the stars possible, and a lock. The row after the last map is the coming-soon
// placeholder (Init without data). A tap on an unlocked map sends ItemStoryClick with the row's index;
// a tap on a locked map or on the placeholder is refused (it shakes, the denied sound and a line saying
// why).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Prefab;
}

namespace game::progression {

/// What one story row shows.
class ItemStoryData {
public:
    ItemStoryData() = default;
    ItemStoryData(std::shared_ptr<engine::Prefab> icon, std::string strStory, std::string strStar,
                  bool isLock)
        : icon(std::move(icon)), strStory(std::move(strStory)), strStar(std::move(strStar)), isLock(isLock) {}

    /// The map's picture template (may be none).
    const std::shared_ptr<engine::Prefab>& Icon() const { return icon; }
    /// The map's label.
    const std::string& Story() const { return strStory; }
    /// "earned/possible".
    const std::string& Star() const { return strStar; }
    /// True while the map is locked.
    bool IsLock() const { return isLock; }

private:
    std::shared_ptr<engine::Prefab> icon;
    std::string strStory;
    std::string strStar;
    bool isLock = true;
};

/// One row of the story list.
class ItemStory : public engine::Component {
public:
    static inline const std::string LOCKED_LINE = "Locked! Win the map before it first.";
    static inline const std::string COMING_SOON_LINE = "More levels are on the way!";

    engine::Ref<engine::ui::RectTransform> imgMask;
    engine::Ref<engine::ui::Text> txtStory;
    engine::Ref<engine::ui::Text> txtStar;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objComingSoon;
    engine::Ref<engine::ui::Button> btnClick; // the row's own button when unset

    /// Fills the row; no data makes it the coming-soon placeholder.
    void Init(const std::optional<ItemStoryData>& data, int index);
    /// The placeholder look.
    void ComingSoon();
    /// Replaces the picture with a copy of the map's template.
    void CreateIcon();
    /// Writes the label.
    void SetTextStory();
    /// Writes the star count.
    void SetTextStar();
    /// Shows the lock exactly when the map is locked.
    void SetLock();
    /// Sends ItemStoryClick for an unlocked map; refuses the placeholder and locked maps.
    void OnClick();
    /// The row's position.
    int Index() const { return index; }
    /// The row's data (none for the placeholder).
    const std::optional<ItemStoryData>& Data() const { return data; }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldList<ItemStory>& f) {
        f("imgMask", &ItemStory::imgMask)("txtStory", &ItemStory::txtStory)("txtStar", &ItemStory::txtStar)(
            "objLock", &ItemStory::objLock)("objComingSoon", &ItemStory::objComingSoon)("btnClick",
                                                                                        &ItemStory::btnClick);
    }

private:
    void ClearIcon();

    int index = 0;
    std::optional<ItemStoryData> data;
    int listener = -1;
};

} // namespace game::progression
