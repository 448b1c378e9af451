#include "game/gameplay/register.h"

#include "engine/core/registry.h"
#include "game/gameplay/boundary.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/drop_on_play.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"

namespace game::gameplay {

void RegisterComponents() {
    engine::Registry::Register<GamePlayController>("GamePlayController");
    engine::Registry::Register<LevelController>("LevelController");
    engine::Registry::Register<DogSpawn>("DogSpawn");
    engine::Registry::Register<Boundary>("Boundary");
    engine::Registry::Register<DropOnPlay>("DropOnPlay");
}

} // namespace game::gameplay
