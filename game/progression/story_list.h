#pragma once
// StoryList: the story list's scrolling rows over a recycling list view, one row per map plus the
// coming-soon row. Rows come from the row template named "ItemStory1".

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "game/progression/item_story.h"

#include <vector>

namespace game::progression {

/// The story rows.
class StoryList : public engine::Component {
public:
    static inline const char* ROW_TEMPLATE = "ItemStory1";

    engine::Ref<engine::ui::RecyclingList> mLoopListView;

    /// Replaces the records and refreshes the rows shown.
    void Show(std::vector<ItemStoryData> records);
    /// The row for `index`: a map, or the placeholder at index == record count; nullptr otherwise.
    engine::GameObject* OnGetItemByIndex(engine::ui::RecyclingList& listView, int index);
    /// The records shown.
    const std::vector<ItemStoryData>& Data() const { return data; }

    void Start() override;

    static void DescribeFields(engine::FieldList<StoryList>& f) {
        f("mLoopListView", &StoryList::mLoopListView);
    }

private:
    void Apply();

    std::vector<ItemStoryData> data;
    bool started = false;
};

} // namespace game::progression
