#pragma once
// The drawing manager's own event table: the pen follows the finger on OnUpdate and stroke lifetimes
// count down on it, so both pause whenever the manager is not accepting strokes.

#include "toolkit/keyed_events.h"

namespace JX_PhysicsDraw2D {

/// The manager's events.
enum class PD2Event : int { OnUpdate = 0, OnPointerDown = 1, OnPointer = 2, OnPointerUp = 3 };

/// A table of parameterless listeners per event.
class PD2_EventManager {
public:
    /// Adds a listener (the event's entry is made on first use).
    void StartListening(PD2Event type, Core::Delegate<> listener) { events_.Add(type, std::move(listener)); }
    /// Removes a listener when the event has an entry.
    void StopListening(PD2Event type, const Core::Delegate<>& listener) { events_.Remove(type, listener); }
    /// Calls the event's listeners.
    void TriggerEvent(PD2Event type) const { events_.Trigger(type); }
    /// Number of listeners of an event.
    std::size_t ListenerCount(PD2Event type) const { return events_.Count(type); }

private:
    toolkit::KeyedEvents<PD2Event> events_;
};

} // namespace JX_PhysicsDraw2D
