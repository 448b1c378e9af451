/*
 * Lists the levels of one map and starts the one chosen. Init takes the map from the show payload,
 * and the entries are built once the panel has finished appearing. PlayLevel makes a level current
 * in the catalogue before opening the loading screen towards the play scene.
 */
#include "game/progression/ui_level.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/progression/data_level_controller.h"
#include "toolkit/sound_ui.h"

using toolkit::PayloadOr;
using toolkit::PopupBase;
using toolkit::SoundUI;

namespace game::progression {

void UILevel::Init() {
    PopupBase::Init();
    // Payload 0 selects map 1, payload 2 selects map 3; a payload that holds no int falls back to
    // map 1.
    idMap = PayloadOr<int>(data, 0) + 1;
    engine::Log::Info("Id map selected: ", idMap);
    SetTextStar();
}

void UILevel::SetTextStar() {
    if (txtStar && DataLevelController::Instance())
        txtStar->text = std::to_string(DataLevelController::Instance()->Star());
}

void UILevel::OnShowCompleted() {
    PopupBase::OnShowCompleted();
    InitLevelList();
}

std::vector<ItemLevelData> UILevel::BuildEntries(int idMap) {
    std::vector<ItemLevelData> entries;
    DataLevelController* catalogue = DataLevelController::Instance();
    DataMap* map = catalogue ? catalogue->GetMapObject(idMap) : nullptr;
    if (!map) return entries;
    for (int position = 1; position <= map->Count(); ++position) {
        // Positions count from 1 but Item counts from 0, so position 1 reads Item(0); the
        // catalogue calls below take the 1-based position.
        const DataLevel* level = map->Item(position - 1);
        std::shared_ptr<engine::Prefab> picture;
        if (!level->LevelItemPrefab().empty())
            picture = engine::Resources::Load<engine::Prefab>(level->LevelItemPrefab());
        // The entry stores "locked", hence the negated unlock check.
        entries.emplace_back(catalogue->GetIndexLevel(idMap, position), std::move(picture),
                             !catalogue->CheckLevelUnlock(idMap, position), level->Star());
    }
    return entries;
}

void UILevel::InitLevelList() {
    // Without a catalogue the list keeps its rows instead of being emptied.
    if (!levelList || !DataLevelController::Instance()) return;
    levelList->Show(BuildEntries(idMap));
}

void UILevel::PlayLevel(int level) {
    DataLevelController* catalogue = DataLevelController::Instance();
    if (!catalogue || !IsShow()) return;
    // A returned value other than the requested level means the catalogue did not select it, so no
    // scene is loaded.
    if (catalogue->SetLevelCurrent(level) != level) return;
    engine::Log::Info("Level selected: ", level);
    UILoading* loading = uiLoading ? uiLoading.Get() : UILoading::Current();
    if (loading) loading->Show({}, {}, {}, SCENE_NAME::GamePlay, LOADING_TIME);
}

void UILevel::OnCloseClick() {
    if (!IsShow()) return;
    SoundUI::OnClick_Button();
    if (uiStory) uiStory->Show();
    Hide();
}

} // namespace game::progression
