#pragma once
// LevelList: the level select's scrolling grid, two entries per row, over a recycling list view that
// makes only the rows in view. Show(data) replaces the entries and refreshes the rows shown; the view
// then holds ceil(n / 2) rows. Rows come from the row template named "ItemPrefab1"; an odd count leaves
// the right slot of the last row hidden.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "game/progression/item_level.h"

#include <vector>

namespace game::progression {

/// The level grid.
class LevelList : public engine::Component {
public:
    static constexpr int mItemCountPerRow = 2;
    static inline const char* ROW_TEMPLATE = "ItemPrefab1";

    engine::Ref<engine::ui::RecyclingList> mLoopListView;

    /// Replaces the entries and shows the list.
    void Show(std::vector<ItemLevelData> entries);
    /// Hides the list.
    void Hide();
    /// The row for `rowIndex` (nullptr for a negative index).
    engine::GameObject* OnGetItemByIndex(engine::ui::RecyclingList& listView, int rowIndex);
    /// The entries shown.
    const std::vector<ItemLevelData>& Data() const { return data; }
    /// Number of entries.
    int ItemTotalCount() const { return mListItemTotalCount; }

    void Start() override;

    static void DescribeFields(engine::FieldList<LevelList>& f) {
        f("mLoopListView", &LevelList::mLoopListView);
    }

private:
    void Apply();

    int mListItemTotalCount = 0;
    std::vector<ItemLevelData> data;
    bool started = false;
};

} // namespace game::progression
