/*
 * Enters this folder's types in the engine registry, each under a text equal to its class name.
 * The texts are plain literals, so renaming a class does not change the name it is registered
 * under.
 */
#include "game/progression/register.h"

#include "engine/core/registry.h"
#include "game/progression/bee_data.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/data_manager.h"
#include "game/progression/game_manager.h"
#include "game/progression/item_level.h"
#include "game/progression/item_story.h"
#include "game/progression/level_list.h"
#include "game/progression/popup_coming_soon.h"
#include "game/progression/story_list.h"
#include "game/progression/ui_level.h"
#include "game/progression/ui_loading.h"
#include "game/progression/ui_story.h"

namespace game::progression {

// Each type needs its own line, as registering one does not bring in the types it refers to.
void RegisterComponents() {
    engine::Registry::Register<DataLevelController>("DataLevelController");
    engine::Registry::Register<BeeData>("BeeData");
    engine::Registry::Register<DataManager>("DataManager");
    engine::Registry::Register<GameManager>("GameManager");
    // The loading screen of every scene change and the last level's notice.
    engine::Registry::Register<UILoading>("UILoading");
    engine::Registry::Register<PopupComingSoon>("PopupComingSoon");
    // Story list and level select.
    engine::Registry::Register<UIStory>("UIStory");
    engine::Registry::Register<StoryList>("StoryList");
    engine::Registry::Register<ItemStory>("ItemStory");
    engine::Registry::Register<UILevel>("UILevel");
    engine::Registry::Register<LevelList>("LevelList");
    // A grid row needs this type and the next: LevelList gets ItemLevelPrefab from the row object,
    // then reaches the ItemLevel slots through its items.
    engine::Registry::Register<ItemLevelPrefab>("ItemLevelPrefab");
    engine::Registry::Register<ItemLevel>("ItemLevel");
}

} // namespace game::progression
