#include "game/progression/register.h"

#include "engine/core/registry.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/data_manager.h"
#include "game/progression/game_manager.h"

namespace game::progression {

void RegisterComponents() {
    engine::Registry::Register<DataLevelController>("DataLevelController");
    engine::Registry::Register<DataManager>("DataManager");
    engine::Registry::Register<GameManager>("GameManager");
}

} // namespace game::progression
