#pragma once
// A list of handlers raised together, in subscription order. Raising works on a snapshot: a handler
// that subscribes or unsubscribes during a raise changes the list from the next raise on.

#include "toolkit/delegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Core {

template <class... Args> class Event {
public:
    /// Adds a handler at the end (the same handler twice is called twice).
    void Subscribe(Delegate<Args...> handler) { handlers_.push_back(std::move(handler)); }
    /// Removes the last subscription equal to `handler`; nothing when there is none.
    void Unsubscribe(const Delegate<Args...>& handler) {
        auto found = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (found != handlers_.rend()) handlers_.erase(std::next(found).base());
    }
    /// Calls every handler subscribed when the raise began.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Delegate<Args...>> snapshot = handlers_;
        for (const auto& handler : snapshot)
            handler(args...);
    }
    /// Number of subscriptions.
    std::size_t Count() const { return handlers_.size(); }
    /// Removes every subscription.
    void Clear() { handlers_.clear(); }

private:
    std::vector<Delegate<Args...>> handlers_;
};

} // namespace Core
