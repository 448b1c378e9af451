/*
 * Registrations go to the current host and into entries_, which RemoveAll walks to withdraw them;
 * with no host, only the local list changes.
 */
#include "game/actors/actor_host.h"

namespace game::actors {

void StateListeners::Add(GAME_STATE state, Core::Action listener) {
    if (ActorHost* host = ActorHost::Current()) host->AddListening(state, listener);
    entries_.emplace_back(state, std::move(listener));
}

void StateListeners::RemoveAll() {
    if (ActorHost* host = ActorHost::Current())
        for (const auto& [state, listener] : entries_)
            host->RemoveListening(state, listener);
    entries_.clear();
}

} // namespace game::actors
