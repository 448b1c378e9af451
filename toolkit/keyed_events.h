#pragma once
// A small table of parameterless events keyed by an enumeration: an entry is made the first time
// somebody listens to a key and is never removed. Raising works on a snapshot of the listeners.

#include "toolkit/delegate.h"
#include "toolkit/event.h"

#include <cstddef>
#include <map>

namespace toolkit {

/// Parameterless events per key.
template <class Key> class KeyedEvents {
public:
    /// Adds a listener to a key's event (made on first use).
    void Add(Key key, Core::Delegate<> listener) { events_[key].Subscribe(std::move(listener)); }
    /// Removes a listener when the key has an event.
    void Remove(Key key, const Core::Delegate<>& listener) {
        auto found = events_.find(key);
        if (found != events_.end()) found->second.Unsubscribe(listener);
    }
    /// Calls a key's listeners in the order they were added.
    void Trigger(Key key) const {
        auto found = events_.find(key);
        if (found != events_.end()) found->second.Raise();
    }
    /// Number of listeners of a key.
    std::size_t Count(Key key) const {
        auto found = events_.find(key);
        return found == events_.end() ? 0 : found->second.Count();
    }

private:
    std::map<Key, Core::Event<>> events_;
};

} // namespace toolkit
