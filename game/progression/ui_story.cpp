/*
 * Shows the maps with their stars and locks, and opens the level select for the one clicked. Init
 * writes the star total, and the rows are built when the panel has finished appearing. Clicks
 * arrive over the event bus, not by a direct call from the row, so the subscription must be added
 * and removed together with the button listeners.
 */
#include "game/progression/ui_story.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/progression/data_level_controller.h"
#include "toolkit/delegate.h"
#include "toolkit/event_dispatcher.h"

using toolkit::EventDispatcher;
using toolkit::EventName;
using toolkit::PayloadOr;
using toolkit::PopupBase;

namespace game::progression {

void UIStory::Init() {
    PopupBase::Init();
    SetTextStar();
    if (DataLevelController* catalogue = DataLevelController::Instance())
        engine::Log::Info("Level current: ", catalogue->LevelCurrent(),
                          "/ Level Max: ", catalogue->LevelMax());
}

void UIStory::SetTextStar() {
    if (txtStar && DataLevelController::Instance())
        txtStar->text = std::to_string(DataLevelController::Instance()->Star());
}

void UIStory::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    InitStoryList();
}

std::vector<ItemStoryData> UIStory::BuildRecords() {
    std::vector<ItemStoryData> records;
    DataLevelController* catalogue = DataLevelController::Instance();
    // No catalogue gives an empty result, which the story list would show as the placeholder row
    // alone.
    if (!catalogue) return records;
    for (int i = 0; i < catalogue->Count(); ++i) {
        const DataMap* map = catalogue->Item(i);
        std::shared_ptr<engine::Prefab> icon;
        // A map without a background path keeps a null icon, and no load is attempted.
        if (!map->Background().empty()) icon = engine::Resources::Load<engine::Prefab>(map->Background());
        // Stars are shown as earned over possible, so 7 of 30 reads "7/30". The last value means
        // locked, so the unlock test against the highest level is negated.
        records.emplace_back(std::move(icon), map->Name(),
                             std::to_string(map->Star()) + "/" + std::to_string(map->StarMax()),
                             !map->IsUnLock(catalogue->LevelMax()));
    }
    return records;
}

void UIStory::InitStoryList() {
    // Checked before building so that a missing catalogue leaves the present rows alone.
    if (!storyList || !DataLevelController::Instance()) return;
    storyList->Show(BuildRecords());
}

void UIStory::ButtonAddListener() {
    PopupBase::ButtonAddListener();
    // A show of a shown list wires again; the bus keeps one subscription.
    EventDispatcher::Instance().RemoveListener(EventName::ItemStoryClick, {this, &UIStory::OnItemStoryClick});
    EventDispatcher::Instance().AddListener(EventName::ItemStoryClick, {this, &UIStory::OnItemStoryClick});
}

void UIStory::ButtonRemoveListener() {
    PopupBase::ButtonRemoveListener();
    // Names the same object and method as the subscription, so the bus can find the entry and
    // stops calling this panel.
    EventDispatcher::Instance().RemoveListener(EventName::ItemStoryClick, {this, &UIStory::OnItemStoryClick});
}

void UIStory::OnItemStoryClick(EventName, const std::any& index) {
    // The bus may deliver a click while this panel is not shown; such a click must not open the
    // level select.
    if (!IsShow()) return;
    // Passes the 0-based row index on, and the level select adds one: index 2 opens map 3. A
    // payload without an int opens the first map.
    if (uiLevel) uiLevel->Show(PayloadOr<int>(index, 0));
    Hide();
}

} // namespace game::progression
