#pragma once
// PriorityEventDispatcher<K, T, C>: a publish/subscribe table from event key to listeners in priority
// order. Dispatch delivers synchronously over a snapshot of the listener list, so handlers may add or
// remove listeners (of the same event too) without changing who hears the current event. With equal
// priorities, the most recently added listener is called first. A snapshot is shared, not copied: a
// list is copied only when it changes while a dispatch is reading it, so a busy event with many
// listeners (every flying bee hears each hit) costs no copy per dispatch.
//
// Each dispatcher owns its table: a new one starts empty and leaves every other dispatcher's listeners
// alone, so a test or a tool can keep a private bus beside the game's.

#include "engine/core/log.h"
#include "toolkit/delegate.h"
#include "toolkit/priority_list.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

namespace toolkit {

namespace detail {
/// The key's text for warnings: its ToString when it has one, else its streamed form.
template <class K> std::string KeyText(const K& key) {
    if constexpr (requires { ToString(key); })
        return std::string(ToString(key));
    else if constexpr (requires(std::ostream & out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else
        return "?";
}
} // namespace detail

template <class K, class T, class C> class PriorityEventDispatcher {
public:
    /// A handler gets the event key and the payload.
    using Handler = Core::Delegate<K, const T&>;

    /// One registration: a handler with its priority (lower runs first).
    class Listener {
    public:
        Listener(Handler handler, std::int32_t priority) : priority(priority), handler(std::move(handler)) {}
        std::int32_t Priority() const { return priority; }
        void SetPriority(std::int32_t value) { priority = value; }
        const Handler& GetHandler() const { return handler; }
        /// The sign of priority − other.priority (computed without overflow).
        int CompareTo(const Listener& other) const {
            std::int64_t difference = std::int64_t(priority) - std::int64_t(other.priority);
            return static_cast<int>(std::clamp<std::int64_t>(difference, INT_MIN, INT_MAX));
        }
        /// Listeners are equal when their handlers are.
        bool operator==(const Listener& other) const { return handler == other.handler; }
        std::string ToString() const { return "[Listener: Priority=" + std::to_string(priority) + "]"; }

    private:
        std::int32_t priority;
        Handler handler;
    };

    PriorityEventDispatcher() = default;
    // Listeners hold handlers into their owners; a copied table would call them from a second bus.
    PriorityEventDispatcher(const PriorityEventDispatcher&) = delete;
    PriorityEventDispatcher& operator=(const PriorityEventDispatcher&) = delete;

    /// Adds a listener; a handler already registered for the event is refused with a warning.
    void AddListener(const K& type, Handler handler, std::int32_t priority = 0) {
        auto found = nameToEvent.find(type);
        if (found != nameToEvent.end()) {
            if (found->second->Exists([&](const Listener& l) { return l.GetHandler() == handler; })) {
                engine::Log::Warning("PriorityEventDispatcher::AddListener : (", detail::KeyText(type), ", ",
                                     handler.ToString(), ") already added");
                return;
            }
            Writable(found->second).Add(Listener(std::move(handler), priority));
            return;
        }
        auto list = std::make_shared<PriorityList<Listener>>();
        list->Add(Listener(std::move(handler), priority));
        nameToEvent.emplace(type, std::move(list));
    }

    /// Removes every listener of the event with this handler; unknown events and handlers are ignored.
    void RemoveListener(const K& type, const Handler& handler) {
        auto found = nameToEvent.find(type);
        if (found == nameToEvent.end()) return;
        const auto matches = [&](const Listener& l) { return l.GetHandler() == handler; };
        if (found->second->Exists(matches)) Writable(found->second).RemoveAll(matches);
    }

    /// Empties the whole table.
    void RemoveAllListeners() { nameToEvent.clear(); }

    /// Calls every listener of the event, front to back over a snapshot of its list; nothing while paused.
    void Dispatch(const K& type, const T& data) {
        if (Paused) return;
        auto found = nameToEvent.find(type);
        if (found == nameToEvent.end()) return;
        const std::shared_ptr<const PriorityList<Listener>> listeners = found->second;
        for (const Listener& listener : *listeners)
            listener.GetHandler()(type, data);
    }

    /// Number of listeners of an event (0 when it has no list).
    std::size_t ListenerCount(const K& type) const {
        auto found = nameToEvent.find(type);
        return found == nameToEvent.end() ? 0 : found->second->Count();
    }

    /// While true, Dispatch drops events.
    bool Paused = false;

private:
    struct Hash {
        C comparer;
        std::size_t operator()(const K& key) const {
            return static_cast<std::size_t>(comparer.GetHashCode(key));
        }
    };
    struct Equal {
        C comparer;
        bool operator()(const K& a, const K& b) const { return comparer.Equals(a, b); }
    };
    using Map = std::unordered_map<K, std::shared_ptr<PriorityList<Listener>>, Hash, Equal>;

    // The list to change: its own copy first when a dispatch still reads the shared one.
    static PriorityList<Listener>& Writable(std::shared_ptr<PriorityList<Listener>>& list) {
        if (list.use_count() > 1) list = std::make_shared<PriorityList<Listener>>(*list);
        return *list;
    }

    Map nameToEvent{0, Hash{C()}, Equal{C()}};
};

} // namespace toolkit
