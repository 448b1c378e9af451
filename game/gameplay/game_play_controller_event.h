#pragma once
// The level session's per-state listener table: level items, bees and dogs listen for the state
// they react to. Listeners run in the order they were added.

#include "game/actors/game_state.h"
#include "toolkit/keyed_events.h"

namespace game::gameplay {

/// Parameterless listeners per GAME_STATE.
class GamePlayControllerEvent {
public:
    /// Adds a listener to a state's event (made on first use).
    void AddListening(game::actors::GAME_STATE state, Core::Delegate<> action) {
        events.Add(state, std::move(action));
    }
    /// Removes a listener when the state has an event.
    void RemoveListening(game::actors::GAME_STATE state, const Core::Delegate<>& action) {
        events.Remove(state, action);
    }
    /// Calls a state's listeners.
    void TriggerEvent(game::actors::GAME_STATE state) const { events.Trigger(state); }
    /// Number of listeners of a state.
    std::size_t ListenerCount(game::actors::GAME_STATE state) const { return events.Count(state); }

private:
    toolkit::KeyedEvents<game::actors::GAME_STATE> events;
};

} // namespace game::gameplay
