#include "game/gameplay/dog_spawn.h"

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/gameplay/game_play_controller.h"

using game::actors::LevelDog;

namespace game::gameplay {

using game::actors::LevelDog;

LevelDog* FindLevelDog(engine::GameObject& object, engine::Component** carrier) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (auto* dog = dynamic_cast<LevelDog*>(component.get())) {
            if (carrier) *carrier = component.get();
            return dog;
        }
    }
    return nullptr;
}

engine::Component* DogSpawn::Spawn(engine::Transform& owner) {
    GamePlayController* controller = GamePlayController::Instance();
    std::shared_ptr<engine::Prefab> templ = controller ? controller->GetDog() : nullptr;
    if (!templ) return nullptr;
    engine::InstantiateDef def;
    def.parent = &owner;
    engine::GameObject* object = engine::Instantiate(*templ, def);
    if (!object) return nullptr;
    engine::Component* carrier = nullptr;
    LevelDog* dog = FindLevelDog(*object, &carrier);
    if (!dog) return nullptr;
    dog->Init(idle, isShowTick, isRigidbody);
    object->GetTransform().SetPosition(GetTransform().Position());
    object->GetTransform().SetLocalScale(GetTransform().LocalScale());
    if (sprDog) sprDog->SetActive(false);
    return carrier;
}

} // namespace game::gameplay
