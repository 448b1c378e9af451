#pragma once
// DogSpawn: where a level places a dog and how the dog starts. The marker's sprite shows the place while
// the level is authored and is hidden when the dog spawns.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/actors/level_dog.h"

namespace game::gameplay {

/// A dog spawn marker.
class DogSpawn : public engine::Component {
public:
    engine::Ref<engine::GameObject> sprDog;
    int idle = 0; // the dog's idle pose
    bool isShowTick = true;
    bool isRigidbody = false;

    /// Places the equipped dog under `owner` at the marker; the dog's component, or nullptr.
    engine::Component* Spawn(engine::Transform& owner);

    static void DescribeFields(engine::FieldList<DogSpawn>& f) {
        f("sprDog", &DogSpawn::sprDog)("idle", &DogSpawn::idle)("isShowTick", &DogSpawn::isShowTick)(
            "isRigidbody", &DogSpawn::isRigidbody);
    }
};

/// The LevelDog among an object's components, with the component that carries it.
game::actors::LevelDog* FindLevelDog(engine::GameObject& object, engine::Component** carrier = nullptr);

} // namespace game::gameplay
