/*
 * Keeps delayed and repeating calls for components and runs the due ones once per frame. Each call
 * is owned by invokes_ and also indexed by owner, so both must be updated together. Cancelling
 * just sets a flag; RunInvokes removes flagged entries after its walk.
 */
#include "engine/core/detail/world_entries.h"

#include <algorithm>
#include <memory>

namespace engine {

void World::AddInvoke(Component* owner, std::string name, float delay, float period,
                      std::function<void()> call) {
    auto e = std::make_unique<InvokeEntry>();
    e->owner = Ref<Component>(owner);
    e->ownerRaw = owner;
    e->name = std::move(name);
    e->due = time_.time + std::max(0.0f, delay);
    // A period of zero or less becomes -1, marking a one-time call.
    e->period = period > 0 ? period : -1;
    // Keeps a call with no delay from running in the frame that made it.
    e->sinceFrame = time_.frame;
    e->call = std::move(call);
    invokesByOwner_[owner].push_back(e.get());
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
    auto found = invokesByOwner_.find(owner);
    if (found == invokesByOwner_.end()) return;
    for (InvokeEntry* e : found->second)
        if (all || e->name == name) e->cancelled = true;
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
    auto found = invokesByOwner_.find(owner);
    if (found == invokesByOwner_.end()) return false;
    for (const InvokeEntry* e : found->second)
        if (!e->cancelled && e->owner && (any || e->name == name)) return true;
    return false;
}

void World::RunInvokes() {
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Calls may add invokes (growing the list, never moving an entry) or cancel this one.
        InvokeEntry& e = *invokes_[i];
        if (e.cancelled || !e.owner) {
            e.cancelled = true;
            continue;
        }
        if (time_.frame <= e.sinceFrame || time_.time + detail::kTimeEpsilon < e.due) continue;
        std::function<void()> call = e.call;
        // Advanced from the due time, not the current time, so lateness does not add up: due 1.0
        // with period 0.5, run at 1.02, is next due at 1.5.
        if (e.period > 0)
            e.due += e.period;
        else
            e.cancelled = true;
        if (call) call();
    }
    // Only owners with a finished call have an index entry to prune.
    for (const auto& e : invokes_) {
        if (!e->cancelled) continue;
        // The index holds raw pointers, so they go before the entries are freed below.
        auto found = invokesByOwner_.find(e->ownerRaw);
        if (found == invokesByOwner_.end()) continue;
        std::erase(found->second, e.get());
        if (found->second.empty()) invokesByOwner_.erase(found);
    }
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

} // namespace engine
