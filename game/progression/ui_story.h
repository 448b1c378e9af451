#pragma once
// UIStory: the chapter overview: one row per map of the catalogue with its picture, label, stars and
// lock, and a last coming-soon row. Shown without payload; when it has finished appearing it rebuilds
// its rows, so stars and locks are current. A tapped map (ItemStoryClick, heard while shown) opens the
// level select (`uiLevel`) on that map and hides this list; its close action then re-shows home
// beneath the level select.

#include "engine/core/fields.h"
#include "engine/ui/text.h"
#include "game/progression/story_list.h"
#include "toolkit/event_name.h"
#include "toolkit/popup_base.h"

#include <any>
#include <vector>

namespace game::progression {

/// The story list screen.
class UIStory : public toolkit::PopupBase {
public:
    engine::Ref<engine::ui::Text> txtStar;
    engine::Ref<StoryList> storyList;
    engine::Ref<toolkit::PopupBase> uiLevel;

    /// Writes the player's star total.
    void SetTextStar();
    /// Rebuilds the rows from the catalogue and shows them.
    void InitStoryList();
    /// The records of every map as the catalogue has them now.
    static std::vector<ItemStoryData> BuildRecords();
    /// Opens the level select on the map of the clicked row.
    void OnItemStoryClick(toolkit::EventName type, const std::any& index);

    static void DescribeFields(engine::FieldList<UIStory>& f) {
        DescribePopupFields(f);
        f("txtStar", &UIStory::txtStar)("storyList", &UIStory::storyList)("uiLevel", &UIStory::uiLevel);
    }

protected:
    void Init() override;
    void OnShowCompleted() override;
    void ButtonAddListener() override;
    void ButtonRemoveListener() override;
};

} // namespace game::progression
