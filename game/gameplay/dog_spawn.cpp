/*
 * Turns a level's marker into a dog: it loads the equipped skin's prefab, instantiates it under
 * the owner, finds its LevelDog and copies the marker's settings and placement onto it.
 */
#include "game/gameplay/dog_spawn.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/collection/data_dog.h"

using game::actors::LevelDog;
using game::collection::DataDog;

namespace game::gameplay {

// LevelDog is looked for by dynamic_cast on each live component, and the first match wins. The
// component is handed back through `carrier` because the LevelDog pointer alone does not give it;
// without a match `carrier` is left untouched.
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

namespace {

// The equipped skin's dog template (DataDog::GetPathDog), or nullptr without one.
std::shared_ptr<engine::Prefab> DogTemplate() {
    // Without a catalogue or an equipped skin the level has no dog to spawn.
    std::string path = DataDog::GetPathDog();
    if (path.empty()) {
        engine::Log::Warning("No dog skin equipped: the level has no dog");
        return nullptr;
    }
    return engine::Resources::Load<engine::Prefab>(path);
}

} // namespace

engine::Component* DogSpawn::Spawn(engine::Transform& owner) {
    std::shared_ptr<engine::Prefab> templ = DogTemplate();
    if (!templ) return nullptr;
    engine::InstantiateDef def;
    def.parent = &owner;
    engine::GameObject* object = engine::Instantiate(*templ, def);
    if (!object) return nullptr;
    engine::Component* carrier = nullptr;
    LevelDog* dog = FindLevelDog(*object, &carrier);
    if (!dog) return nullptr;
    dog->Init(idle, isShowTick, isRigidbody);
    // The position is copied in world space, so the dog stands on the marker whatever the owner's
    // own position; the scale is copied as a local value.
    object->GetTransform().SetPosition(GetTransform().Position());
    object->GetTransform().SetLocalScale(GetTransform().LocalScale());
    if (sprDog) sprDog->SetActive(false);
    return carrier;
}

} // namespace game::gameplay
