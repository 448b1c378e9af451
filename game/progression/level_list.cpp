/*
 * Feeds the level entries to a recycling list view, which asks back for each row it needs. Show
 * stores the entries, Apply tells the view how many rows they make, and the view gets its rows
 * through the provider that Start installs. Show may come before Start: the entries then wait
 * until Start applies them.
 */
#include "game/progression/level_list.h"

#include "engine/core/game_object.h"

#include <string>

namespace game::progression {

void LevelList::Start() {
    started = true;
    if (mLoopListView)
        mLoopListView->rowProvider = [this](engine::ui::RecyclingList& view, int row) {
            return OnGetItemByIndex(view, row);
        };
    Apply();
}

void LevelList::Show(std::vector<ItemLevelData> entries) {
    data = std::move(entries);
    mListItemTotalCount = static_cast<int>(data.size());
    GetGameObject()->SetActive(true);
    // Before Start the view has no row provider yet, so applying is left to Start, which finds the
    // stored entries.
    if (started) Apply();
}

void LevelList::Hide() {
    GetGameObject()->SetActive(false);
}

void LevelList::Apply() {
    if (!mLoopListView) return;
    // Rounds up in whole numbers: 5 entries give (5 + 1) / 2 = 3 rows, 4 give 5 / 2 = 2, and none
    // give 0.
    int rows = (mListItemTotalCount + mItemCountPerRow - 1) / mItemCountPerRow;
    // Another map's grid starts from its top; the same map keeps where the player scrolled to.
    bool sameRows = mLoopListView->ItemCount() == rows;
    mLoopListView->SetItemCount(rows, !sameRows);
    // Needed even when the row count stays the same, because the stars or locks in the entries may
    // have changed.
    mLoopListView->Refresh();
}

engine::GameObject* LevelList::OnGetItemByIndex(engine::ui::RecyclingList& listView, int rowIndex) {
    if (rowIndex < 0) return nullptr;
    engine::GameObject* row = listView.NewRow(ROW_TEMPLATE);
    if (!row) return nullptr;
    // Rows and entries carry their numbers in their names, so scripts can reach "Row2/Level3".
    row->SetName("Row" + std::to_string(rowIndex + 1));
    auto* slots = row->GetComponent<ItemLevelPrefab>();
    if (!slots) return row;
    for (int slot = 0; slot < mItemCountPerRow; ++slot) {
        if (slot >= static_cast<int>(slots->items.size()) || !slots->items[static_cast<std::size_t>(slot)])
            continue;
        ItemLevel* item = slots->items[static_cast<std::size_t>(slot)].Get();
        // Row 2, slot 1 is entry 5; with 5 entries (0 to 4) it does not exist, so that slot is
        // hidden below. Slots are switched on again here too, since a reused row may come with one
        // hidden.
        int entry = rowIndex * mItemCountPerRow + slot;
        bool exists = entry < mListItemTotalCount && entry < static_cast<int>(data.size());
        item->GetGameObject()->SetActive(exists);
        if (!exists) continue;
        const ItemLevelData& level = data[static_cast<std::size_t>(entry)];
        item->GetGameObject()->SetName("Level" + std::to_string(level.Level()));
        item->Init(level, entry);
    }
    return row;
}

} // namespace game::progression
