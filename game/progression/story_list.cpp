/*
 * Feeds story records to a recycling list, whichever comes first, the records or Start. Show only
 * stores them until Start has installed the row provider; from then on Apply pushes each new set
 * to the view.
 */
#include "game/progression/story_list.h"

#include "engine/core/log.h"

#include <string>

namespace game::progression {

void StoryList::Start() {
    started = true;
    if (mLoopListView)
        mLoopListView->rowProvider = [this](engine::ui::RecyclingList& view, int index) {
            return OnGetItemByIndex(view, index);
        };
    Apply();
}

void StoryList::Show(std::vector<ItemStoryData> records) {
    data = std::move(records);
    engine::Log::Info("data map count: ", data.size());
    if (started) Apply();
}

void StoryList::Apply() {
    if (!mLoopListView) return;
    // The extra row is the placeholder: 3 records give 4 rows with the placeholder at index 3, and
    // an empty list still shows it.
    int rows = static_cast<int>(data.size()) + 1;
    mLoopListView->SetItemCount(rows, mLoopListView->ItemCount() != rows);
    // New records can leave the row count unchanged, so the rows are refreshed in either case.
    mLoopListView->Refresh();
}

engine::GameObject* StoryList::OnGetItemByIndex(engine::ui::RecyclingList& listView, int index) {
    if (index < 0 || index > static_cast<int>(data.size())) return nullptr;
    engine::GameObject* row = listView.NewRow(ROW_TEMPLATE);
    if (!row) return nullptr;
    // Rows carry their map's number in their names ("Map2", "ComingSoon"), so scripts can reach them.
    bool placeholder = index == static_cast<int>(data.size());
    row->SetName(placeholder ? "ComingSoon" : "Map" + std::to_string(index + 1));
    if (auto* item = row->GetComponent<ItemStory>()) {
        // Stays empty for the placeholder, which is how the row item tells it from a map.
        std::optional<ItemStoryData> record;
        if (!placeholder) record = data[static_cast<std::size_t>(index)];
        item->Init(record, index);
    }
    return row;
}

} // namespace game::progression
