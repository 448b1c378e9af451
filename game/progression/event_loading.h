#pragma once
// EventLoading: one timed start-up event of a loading screen. It runs once, in the first step at which
// the screen has been open for at least `timeEventPlay` seconds.

#include <functional>
#include <utility>

namespace game::progression {

/// A timed action of a loading screen.
class EventLoading {
public:
    EventLoading() = default;
    EventLoading(bool isPlayed, float timeEventPlay, std::function<void()> actionLoading)
        : isPlayed(isPlayed), timeEventPlay(timeEventPlay), actionLoading(std::move(actionLoading)) {}

    /// True once the event has run.
    bool IsPlayed() const { return isPlayed; }
    /// Marks the event as run (or not).
    void SetIsPlayed(bool played) { isPlayed = played; }
    /// Seconds after the screen opened at which the event is due.
    float TimeEventPlay() const { return timeEventPlay; }
    /// Runs the action when one is set.
    void StartAction() const {
        if (actionLoading) actionLoading();
    }

private:
    bool isPlayed = false;
    float timeEventPlay = 0;
    std::function<void()> actionLoading;
};

} // namespace game::progression
