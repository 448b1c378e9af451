/*
 * Starts, resumes and stops the coroutines that belong to components. StartRoutine runs a routine
 * at once up to its first suspension, and ResumeRoutines later continues those whose wait is over,
 * with different kinds of wait served in different phases. Stopping only sets a flag. Erasing
 * waits until the routine itself is not running, because a routine may stop itself or its owner's
 * other routines from inside its own code.
 */
#include "engine/core/detail/world_entries.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    // Real ids count up from 1, so 0 tells the caller that nothing was started.
    if (!routine.Valid()) return 0;
    if (!owner->IsAlive() || !owner->gameObject_ || !owner->gameObject_->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '",
                     owner->gameObject_ ? owner->gameObject_->Name() : std::string("?"), "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerRaw = owner;
    entry->root = std::move(routine);
    auto handle = entry->root.GetHandle();
    handle.promise().chain = entry->chain.get();
    entry->chain->leaf = handle;
    // The entry lives on the heap, so this pointer stays good when the first run starts more
    // routines and the vector reallocates.
    RoutineEntry* raw = entry.get();
    RoutineId id = raw->id;
    routines_.push_back(std::move(entry));
    raw->running = true;
    raw->chain->leaf.resume();
    raw->running = false;
    if (raw->chain->done) raw->stopped = true;
    // The entry is looked up again by pointer because the first run may have added or erased
    // others. Inside a resume pass the erase is left to the end of that pass, as it would shift
    // the indexes in use.
    if (raw->stopped && iterating_ == 0) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [raw](auto& e) { return e.get() == raw; });
        if (it != routines_.end()) routines_.erase(it);
    }
    return id;
}

void World::EraseStoppedRoutines() {
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

void World::StopRoutine(Component* owner, RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && e->ownerRaw == owner) e->stopped = true;
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::StopRoutinesOf(Component* owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == owner) e->stopped = true;
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::StopRoutinesUnder(GameObject* object) {
    for (auto& e : routines_) {
        // A routine whose owner is already gone is stopped too, whichever object was passed.
        Component* c = e->owner.Get();
        if (!c || c->gameObject_->transform_.IsChildOf(&object->transform_)) e->stopped = true;
    }
    if (iterating_ == 0) EraseStoppedRoutines();
}

void World::ResumeRoutines(int phase) {
    ++iterating_;
    // Routines started during this pass sit past n; StartRoutine has already run them to their
    // first wait.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped || e->chain->done || !e->owner) {
            e->stopped = true;
            continue;
        }
        const WaitState& w = e->chain->wait;
        bool ready = false;
        // A fixed-step wait recorded at step 7 is ready from step 8 on, while an end-of-frame wait
        // may end in the very frame it recorded. The remaining kinds need a later frame.
        if (phase == 1)
            ready = w.kind == WaitKind::FixedStep && time_.fixedSteps > w.sinceFixed;
        else if (phase == 2)
            ready = w.kind == WaitKind::EndOfFrame && time_.frame >= w.sinceFrame;
        else if (time_.frame > w.sinceFrame) {
            switch (w.kind) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                ready = time_.time + detail::kTimeEpsilon >= w.until;
                break;
            case WaitKind::RealSeconds:
                ready = time_.unscaledTime + detail::kTimeEpsilon >= w.until;
                break;
            case WaitKind::Condition:
                ready = !w.condition || w.condition() == w.resumeWhen;
                break;
            default:
                break;
            }
        }
        // The condition is caller's code and may have stopped this routine, so the flag is tested
        // again.
        if (!ready || e->stopped) continue;
        e->running = true;
        // Cleared before resuming, because the routine sets its next wait while it runs.
        e->chain->wait = WaitState{};
        e->chain->leaf.resume();
        e->running = false;
        if (e->chain->done) e->stopped = true;
    }
    --iterating_;
    EraseStoppedRoutines();
}

} // namespace engine
