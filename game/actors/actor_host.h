#pragma once
// What bees, hives, dogs and hazards need from the level being played. The level session, which sits
// above the actors, installs itself as the host while it is open and uninstalls itself when it closes;
// tests install a small fake the same way, so an actor can be driven without loading a level. With no
// host installed (no level runs) actors see the state NONE and their calls up do nothing.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/actors/game_state.h"
#include "game/actors/lose_cause.h"
#include "toolkit/delegate.h"
#include "toolkit/installable.h"

#include <utility>
#include <vector>

namespace game::actors {

class LevelDog;

} // namespace game::actors

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game::actors {

/// The level that actors play in.
class ActorHost : public toolkit::Installable<ActorHost> {
public:
    /// The level's current game state.
    virtual GAME_STATE GameState() const = 0;
    /// A dog died during PLAY of `cause`: the level is lost.
    virtual void DogDiedInPlay(LoseCause cause) = 0;
    /// Adds a listener to the level's per-state table.
    virtual void AddListening(GAME_STATE state, Core::Action listener) = 0;
    /// Removes a listener added with AddListening.
    virtual void RemoveListening(GAME_STATE state, const Core::Action& listener) = 0;
    /// Where a finished stroke last touched something.
    virtual engine::Vec3 BeeSmartTarget1() const = 0;
    /// Where a dog last touched something.
    virtual engine::Vec3 BeeSmartTarget2() const = 0;
    /// A dog touched something at this world point.
    virtual void UpdatePointDogCollision(engine::Vec2 point) = 0;
    /// The object of a dog of the level chosen at random, or nullptr.
    virtual engine::GameObject* RandomDog() = 0;
    /// Removes a dog that is going away from the level's list.
    virtual void KillDog(LevelDog* dog) = 0;
    /// The level object's transform (parent of bees and markers), or nullptr.
    virtual engine::Transform* LevelRoot() = 0;
    /// The level's countdown in seconds.
    virtual int LevelTime() const = 0;
    /// Stars the attempt earns.
    virtual int StarLevel() const = 0;

protected:
    ~ActorHost() = default;
};

/// A component's listeners in the host's per-state table, removed together (and when it goes).
class StateListeners {
public:
    StateListeners() = default;
    StateListeners(const StateListeners&) = delete;
    StateListeners& operator=(const StateListeners&) = delete;
    ~StateListeners() { RemoveAll(); }

    /// Adds `listener` for `state`.
    void Add(GAME_STATE state, Core::Action listener);
    /// Removes every listener added here.
    void RemoveAll();

private:
    std::vector<std::pair<GAME_STATE, Core::Action>> entries_;
};

/// The host's state (NONE when no level runs).
inline GAME_STATE CurrentGameState() {
    const ActorHost* host = ActorHost::Current();
    return host ? host->GameState() : GAME_STATE::NONE;
}

} // namespace game::actors
