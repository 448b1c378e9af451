#include "engine/render/register.h"
#include "engine/core/registry.h"
#include "engine/physics/register.h"
#include "game/drawing/register.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/boundary.h"
#include "game/gameplay/dog_spawn.h"
#include "game/gameplay/drop_on_play.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/placeholder_dog.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/data_manager.h"
#include "game/progression/game_manager.h"

namespace game {

void RegisterComponents() {
    engine::physics::RegisterComponents();
    engine::render::RegisterComponents();
    JX_PhysicsDraw2D::RegisterComponents();
    engine::Registry::Register<DataLevelController>("DataLevelController");
    engine::Registry::Register<DataManager>("DataManager");
    engine::Registry::Register<GameManager>("GameManager");
    engine::Registry::Register<GamePlayController>("GamePlayController");
    engine::Registry::Register<LevelController>("LevelController");
    engine::Registry::Register<DogSpawn>("DogSpawn");
    engine::Registry::Register<Boundary>("Boundary");
    engine::Registry::Register<PlaceholderDog>("PlaceholderDog");
    engine::Registry::Register<DropOnPlay>("DropOnPlay");
}

} // namespace game
