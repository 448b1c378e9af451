#pragma once
// What the level object needs from a dog it spawns: set it up from the spawn marker, start it when play
// begins, and tell whether it is still alive. Dogs implement it here; the level object above holds its
// dogs through it, so a stand-in dog of the gameplay layer serves as well.

#include "game/actors/take_damage.h"

namespace game::actors {

/// A dog placed by a DogSpawn marker.
class LevelDog : public TakeDamageReceiver {
public:
    /// Sets the idle pose, the tick/cross markers and whether the body is free from the start.
    virtual void Init(int idle, bool isShowTick, bool isRigidbody) = 0;
    /// Play began: the dog becomes a free dynamic body.
    virtual void OnPlay() = 0;
    /// True once the dog was hurt.
    virtual bool IsDead() const = 0;

protected:
    ~LevelDog() = default;
};

} // namespace game::actors
