#pragma once
// The object model's way into a world's bookkeeping. GameObject, Component, Transform, Instantiate and the
// scene functions keep the world's tables through these calls; nothing outside engine/core needs them.

#include "engine/core/world.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::detail {

/// Forwards to one world's private object-model entry points (the current world by default).
class WorldAccess {
public:
    explicit WorldAccess(World& world = World::Current()) : world_(world) {}

    /// Makes a detached, inactive object owned by the world.
    GameObject* NewObject(std::string name) { return world_.NewObject(std::move(name)); }
    /// Hooks a detached tree under `parent` (or into the active scene) and activates it.
    void Attach(GameObject* root, Transform* parent) { world_.Attach(root, parent); }
    /// Drops a tree that never attached, without callbacks.
    void DiscardDetached(GameObject* root) { world_.DiscardDetached(root); }
    /// Gives a new component its slot in the update order.
    void RegisterComponent(Component* component) { world_.RegisterComponent(component); }
    /// Brings an object's active-in-hierarchy state in line with its own flag and its parent's.
    void Activate(GameObject* object, bool parentActive) { world_.Activate(object, parentActive); }
    /// Runs OnEnable or OnDisable when a component's effective state changes.
    void EnableComponent(Component* component, bool enabled) { world_.EnableComponent(component, enabled); }
    /// Destroys an object after `delay` game seconds (at the end of this frame for 0).
    void ScheduleDestroy(GameObject* object, float delay) { world_.ScheduleDestroy(object, delay); }
    /// Destroys a component after `delay` game seconds (at the end of this frame for 0).
    void ScheduleDestroy(Component* component, float delay) { world_.ScheduleDestroy(component, delay); }
    /// Destroys an object and its children now.
    void DestroyNow(GameObject* object) { world_.DestroyNow(object); }
    /// Moves an object's root into the scene that survives scene loads.
    void MoveToPersistent(GameObject* root) { world_.MoveToPersistent(root); }
    /// Updates scene roots and activation after a parent change.
    void RootChanged(GameObject* object, Transform* oldParent) { world_.RootChanged(object, oldParent); }
    /// Starts a routine owned by a component; 0 when it could not start.
    RoutineId StartRoutine(Component* owner, Routine routine) {
        return world_.StartRoutine(owner, std::move(routine));
    }
    /// Stops one routine of a component.
    void StopRoutine(Component* owner, RoutineId id) { world_.StopRoutine(owner, id); }
    /// Stops every routine of a component.
    void StopRoutinesOf(Component* owner) { world_.StopRoutinesOf(owner); }
    /// Schedules a delayed (and, with period > 0, repeating) call owned by a component.
    void AddInvoke(Component* owner, std::string name, float delay, float period,
                   std::function<void()> call) {
        world_.AddInvoke(owner, std::move(name), delay, period, std::move(call));
    }
    /// Cancels a component's delayed calls of one name (or all of them).
    void CancelInvokes(Component* owner, std::string_view name, bool all) {
        world_.CancelInvokes(owner, name, all);
    }
    /// True when a component has a pending delayed call of one name (or any).
    bool HasInvoke(const Component* owner, std::string_view name, bool any) const {
        return world_.HasInvoke(owner, name, any);
    }
    /// The scene new roots go into.
    Scene& ActiveScene() { return world_.ActiveScene(); }
    /// Loads a scene at the end of this frame, or over the next frames when `op` is given.
    void RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op) {
        world_.RequestScene(name, std::move(op));
    }
    /// Replaces the active scene now; false when its document cannot be loaded.
    bool LoadSceneNow(const std::string& name) { return world_.LoadSceneNow(name); }

private:
    World& world_;
};

} // namespace engine::detail
