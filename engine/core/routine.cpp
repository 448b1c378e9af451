/*
 * Turns each wait a routine can co_await into a WaitState that says what must happen before it
 * resumes. Nothing here resumes a routine: the awaiter stores the state in the routine's chain
 * when it suspends, for the frame loop to read.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {
WaitState Began(WaitKind kind) {
    WaitState w;
    w.kind = kind;
    // Both counters are recorded for every kind of wait, so the frame loop can tell later frames
    // and steps from the current one.
    w.sinceFrame = Time::FrameCount();
    w.sinceFixed = Time::FixedStepCount();
    return w;
}
} // namespace

void Routine::promise_type::unhandled_exception() {
    // Errors never cross a system boundary as exceptions: log and end the routine.
    try {
        // Rethrows the exception in flight to learn its type. After this returns, the coroutine
        // reaches its final suspend, so an outer routine awaiting it continues as after a normal
        // end.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

using Awaiter = Routine::promise_type::WaitAwaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
    return {this, Began(WaitKind::NextFrame)};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    WaitState s = Began(WaitKind::GameSeconds);
    // Stores a deadline, not a countdown: a 0.25 second wait begun at 10.0 ends at 10.25.
    s.until = Time::TimeSinceStart() + w.seconds;
    return {this, std::move(s)};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    WaitState s = Began(WaitKind::RealSeconds);
    s.until = Time::UnscaledTime() + w.seconds;
    return {this, std::move(s)};
}

Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {this, Began(WaitKind::EndOfFrame)};
}

Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return {this, Began(WaitKind::FixedStep)};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    WaitState s = Began(WaitKind::Condition);
    s.condition = std::move(w.condition);
    s.resumeWhen = true;
    return {this, std::move(s)};
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    WaitState s = Began(WaitKind::Condition);
    s.condition = std::move(w.condition);
    // The only difference from WaitUntil: the same check, resuming on false.
    s.resumeWhen = false;
    return {this, std::move(s)};
}

} // namespace engine
