#pragma once
// Finding what a bee or a hazard can hurt: the TakeDamageReceiver among an object's components.

#include "game/gameplay/take_damage.h"

/// The first live component on `object` that takes damage, or nullptr.
TakeDamageReceiver* FindTakeDamage(engine::GameObject* object);
