/*
 * Keeps delayed and repeating calls for components in one list and fires the due ones against game
 * time. Cancelling only marks an entry; RunInvokes skips marked entries and erases them after its
 * loop, so a call may add or cancel entries while the list is being walked.
 */
#include "engine/core/detail/world_entries.h"

#include <algorithm>

namespace engine {

void World::AddInvoke(Component* owner, std::string name, float delay, float period,
                      std::function<void()> call) {
    InvokeEntry e;
    e.owner = Ref<Component>(owner);
    e.ownerRaw = owner;
    e.name = std::move(name);
    e.due = time_.time + std::max(0.0f, delay);
    // A period of zero or less is stored as -1, which marks a one-shot call.
    e.period = period > 0 ? period : -1;
    e.sinceFrame = time_.frame;
    e.call = std::move(call);
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.ownerRaw == owner && (all || e.name == name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.ownerRaw == owner && e.owner && (any || e.name == name)) return true;
    return false;
}

void World::RunInvokes() {
    // Entries added by a call land past n and wait for a later pass.
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Calls may add invokes (reallocating the list): copy what is needed before calling.
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        // An entry does not fire in the frame that added it, even with a zero delay.
        if (time_.frame <= invokes_[i].sinceFrame || time_.time + detail::kTimeEpsilon < invokes_[i].due)
            continue;
        std::function<void()> call = invokes_[i].call;
        // Steps from the due time, not from now, so lateness does not add up: due 1.0 with period
        // 0.5, run at 1.02, is next due at 1.5.
        if (invokes_[i].period > 0)
            invokes_[i].due += invokes_[i].period;
        else
            invokes_[i].cancelled = true;
        if (call) call();
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

} // namespace engine
