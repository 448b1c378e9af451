#pragma once
// Routines: frame-spanning sequences written as C++20 coroutines.
//
//   engine::Routine Blink(engine::Ref<Sprite> sprite, int times) {   // parameters by value
//       for (int i = 0; i < times; ++i) {
//           co_await engine::WaitForSeconds{0.25f};
//           ...
//       }
//   }
//   component->StartCoroutine(Blink(sprite, 3));
//
// A routine starts at once and runs synchronously up to its first wait. The frame loop is its only
// resumer; a routine belongs to the component that started it and ends without resuming when that
// component's object is deactivated or destroyed, or when it is stopped. A stopped routine's frame is
// destroyed at once (or as soon as it returns control, if it stopped itself), so nothing dangles.
// A routine may `co_await` another Routine: the inner one runs in place and the outer continues when
// it finishes.
//
// Resumption rules, with F the frame in which the wait began:
//   NextFrame            routine phase (after Update) of frame F+1
//   WaitForSeconds       first routine phase after F when game time has advanced by the duration
//   WaitForSecondsRealtime  the same on unscaled time (keeps running at time scale 0)
//   WaitUntil / WaitWhile   first routine phase after F in which the condition holds / fails
//   WaitForEndOfFrame    end-of-frame phase of F (after rendering)
//   WaitForFixedUpdate   after the next physics step that begins after the wait

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

/// Wait for the next frame ("yield null").
struct NextFrame {};
/// Wait for a number of game (scaled) seconds.
struct WaitForSeconds {
    float seconds = 0;
};
/// Wait for a number of real (unscaled) seconds.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Wait until the end of this frame.
struct WaitForEndOfFrame {};
/// Wait for the next physics step.
struct WaitForFixedUpdate {};
/// Wait until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
};
/// Wait while the condition holds.
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Condition };

/// What a suspended routine waits for; filled by the awaiters, read by the frame loop.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;             // for the seconds kinds: the clock value to reach
    std::uint64_t sinceFrame = 0; // frame in which the wait began
    std::uint64_t sinceFixed = 0; // fixed steps completed when the wait began
    std::function<bool()> condition;
    bool resumeWhen = true; // WaitUntil resumes when the condition is true, WaitWhile when false
};

/// Shared by every coroutine frame of one started routine: which frame to resume and why.
struct RoutineChain {
    std::coroutine_handle<> leaf;
    WaitState wait;
    bool done = false;
};

/// The return type of a routine coroutine. Owns its coroutine frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto& p = h.promise();
                    if (p.continuation) return p.continuation;
                    if (p.chain) p.chain->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            WaitState state;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h) noexcept {
                promise->chain->leaf = h;
                promise->chain->wait = std::move(state);
            }
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().chain = parent.promise().chain;
                child.promise().continuation = parent;
                parent.promise().chain->leaf = child;
                return child;
            }
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.handle_}; }
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// True when this holds a coroutine frame.
    bool Valid() const { return static_cast<bool>(handle_); }
    /// True when the coroutine has run to its end.
    bool Done() const { return !handle_ || handle_.done(); }
    /// The coroutine handle (the frame loop's scheduler uses it).
    Handle GetHandle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace engine
