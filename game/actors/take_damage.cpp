/*
 * Finds the damage receiver on an object and answers nullptr for a null object.
 */
#include "game/actors/take_damage.h"

#include "engine/core/game_object.h"

namespace game::actors {

TakeDamageReceiver* FindTakeDamage(engine::GameObject* object) {
    return object ? object->GetComponent<TakeDamageReceiver>() : nullptr;
}

} // namespace game::actors
