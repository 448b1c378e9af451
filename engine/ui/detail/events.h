#pragma once
// Pointer events delivered by the EventSystem, and the listener lists widgets expose (onClick etc.).

#include "engine/core/math.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// One pointer event, in screen pixels (bottom-left origin).
struct PointerEvent {
    Vec2 position;
    Vec2 delta;         // since the previous event of this press
    Vec2 pressPosition; // where the press began
};

/// A component that reacts to the pointer; the EventSystem finds it on the hit object or above it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// True when it wants press and click events (a button); false lets them go to a handler above.
    virtual bool HandlesClicks() const { return false; }
    /// True when it wants drags (a scroll view); a drag ends the press's chance of a click.
    virtual bool HandlesDrags() const { return false; }
    /// The pointer went down on it.
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    /// The pointer that went down on it was released (anywhere).
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    /// Released over the same handler it was pressed on.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    /// A drag started on it.
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    /// The pointer moved while dragging it.
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    /// The drag ended.
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

/// A list of listeners called in the order added; a listener may add or remove listeners while called.
template <class... Args> class Listeners {
public:
    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> call) {
        calls_.emplace_back(++nextId_, std::move(call));
        return nextId_;
    }
    /// Removes one listener by id.
    void RemoveListener(int id) {
        std::erase_if(calls_, [id](const auto& c) { return c.first == id; });
    }
    /// Removes every listener.
    void RemoveAllListeners() { calls_.clear(); }
    /// Number of listeners.
    std::size_t Count() const { return calls_.size(); }
    /// Calls every listener.
    void Invoke(Args... args) const {
        auto copy = calls_;
        for (auto& [id, call] : copy)
            if (call) call(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> calls_;
    int nextId_ = 0;
};

} // namespace engine::ui
