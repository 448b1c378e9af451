#pragma once
// Tweens: a value moved from where it is to an end value over a duration, after an optional delay,
// along an easing curve, looping (restart or yoyo, a count or forever), with completion callbacks.
//
//   engine::tween::Float(this, [this] { return alpha; }, [this](float a) { alpha = a; }, 0.0f, 0.3f)
//       .SetDelay(0.5f).SetEase(Ease::OutQuad).OnComplete([this] { Hide(); });
//
// Timing. Every live tween advances once per frame, in the update phase, by the frame's game time (or
// real time after SetRealTime(), which keeps running while the time scale is 0). A tween made during
// frame N first advances in frame N+1, so a 0.5 s tween made before a run of 1/60 s frames finishes in
// the 30th. The start value is read when the delay is over; the end value is set exactly on completion.
//
// Ownership. Each tween names the Object whose lifetime bounds it (a component or game object) and a
// target key (the tweened object: a Transform, an Image, ...). When the owner dies the tween ends
// silently; Kill(target) ends every tween of a target. The tweens live in a hidden persistent object
// made on first use in the current world, so they end with the world.

#include "engine/core/math.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace engine {
class Object;
}

namespace engine::tween {

/// How a looping tween starts its next round.
enum class LoopType {
    Restart = 0, // jump back to the start value
    Yoyo = 1,    // play backwards, then forwards again
};

/// The options authored tweens share, applied at once with Tween::With.
struct TweenOptions {
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
};

namespace detail {
struct TweenState;
}

/// A handle to a running tween; empty (every call a no-op) once it has completed or been killed.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    /// True while the tween exists (waiting, playing or paused).
    bool IsActive() const;
    /// True while it exists and is not paused.
    bool IsPlaying() const;
    /// Seconds to wait before the tween starts (read when the tween is first advanced).
    Tween& SetDelay(float seconds);
    /// The easing curve (Linear by default).
    Tween& SetEase(Ease ease);
    /// Plays `count` rounds (-1: forever) of the given kind; 1 by default.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time instead of game time (true) and so ignores the time scale.
    Tween& SetRealTime(bool realTime = true);
    /// Sets delay, ease, loops and clock together.
    Tween& With(const TweenOptions& options) {
        return SetDelay(options.delay)
            .SetEase(options.ease)
            .SetLoops(options.loops, options.loopType)
            .SetRealTime(options.realTime);
    }
    /// Called once when the last round ends (not when killed, unless killed with complete = true).
    Tween& OnComplete(std::function<void()> call);
    /// Called at the end of every round, the last one included.
    Tween& OnStepComplete(std::function<void()> call);
    /// Stops the tween; with `complete`, jumps to its final value and runs its completion first.
    void Kill(bool complete = false);
    /// Holds the tween where it is.
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Goes back to the start value and plays again from the beginning, delay included.
    void Restart();
    /// Seconds played in the current round.
    float Elapsed() const;

private:
    std::weak_ptr<detail::TweenState> state_;
};

/// What a tween needs to run: how to read and apply its eased progress.
struct TweenDef {
    const Object* owner = nullptr;          // its lifetime bounds the tween (required)
    const void* target = nullptr;           // key for Kill(target); the owner when null
    float duration = 1;                     // seconds per round
    std::function<void()> begin;            // captures the start value when the delay is over
    std::function<void(float eased)> apply; // applies progress in [0, 1] (may overshoot)
    std::function<void(bool forward)> snap; // applies the exact end (forward) or start value
};

/// Starts a tween from its parts (the typed helpers below and in shortcuts.h build on this).
Tween Start(TweenDef def);

/// Interpolation without clamping, exact at both ends (back and elastic curves overshoot).
template <class T> T LerpUnclamped(const T& a, const T& b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a + (b - a) * t;
}
/// Colours interpolate channel by channel.
template <> Color LerpUnclamped<Color>(const Color& a, const Color& b, float t);

/// Tweens any value with a getter and a setter to `end` over `duration` seconds.
template <class T, class Get, class Set>
Tween To(const Object* owner, const void* target, Get get, Set set, T end, float duration) {
    auto start = std::make_shared<T>();
    TweenDef def;
    def.owner = owner;
    def.target = target;
    def.duration = duration;
    def.begin = [start, get] { *start = get(); };
    def.apply = [start, set, end](float e) { set(LerpUnclamped(*start, end, e)); };
    def.snap = [start, set, end](bool forward) { set(forward ? end : *start); };
    return Start(std::move(def));
}

/// Tweens a float through a setter (the generic "float" target).
template <class Get, class Set>
Tween Float(const Object* owner, Get get, Set set, float end, float duration) {
    return To<float>(owner, owner, std::move(get), std::move(set), end, duration);
}

/// Ends every tween of a target key (a Transform, an Image, an owner); returns how many ended.
int Kill(const void* target, bool complete = false);
/// Ends every tween.
void KillAll();
/// True while any tween of this target key is active.
bool IsTweening(const void* target);
/// Number of active tweens.
int ActiveCount();

} // namespace engine::tween
