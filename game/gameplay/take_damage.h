#pragma once
// What bees and hazards call on something they hurt. The receiver decides what damage means.

#include "engine/core/game_object.h"

/// Receives damage from a source object.
class TakeDamageReceiver {
public:
    /// `source` damaged the receiver by `damage`.
    virtual void TakeDamage(engine::GameObject* source, int damage) = 0;

protected:
    ~TakeDamageReceiver() = default;
};
