#include "game/collection/register.h"

#include "engine/core/registry.h"
#include "game/collection/data_dog.h"
#include "game/collection/rtf_spawn_dog.h"

namespace game::collection {

void RegisterComponents() {
    engine::Registry::Register<DataDog>("DataDog");
    engine::Registry::Register<DogAnimationShop>("DogAnimationShop");
    engine::Registry::Register<RtfSpawnDog>("RtfSpawnDog");
}

} // namespace game::collection
