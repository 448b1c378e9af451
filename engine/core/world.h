#pragma once
// The world: owns every game object, runs the frame loop and the routine scheduler. One world is
// current per process (tests make one per case); the free functions of the object model reach it.

#include "engine/core/component.h"
#include "engine/core/detail/component_cast.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
class WorldAccess;
}

/// How a world runs.
struct WorldDef {
    bool headless = true;         // fixed 1/60 s frames
    float fixedDeltaTime = 0.02f; // physics step
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t seed = 0; // 0 keeps the generator's current state
};

/// The object model's owner and frame loop.
class World {
public:
    explicit World(WorldDef def = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (the last one made and not yet destroyed).
    static World& Current();
    /// True when a world exists.
    static bool Exists();

    /// Runs one frame of `realSeconds` (headless worlds always use 1/60 s).
    void Frame(double realSeconds = 1.0 / 60.0);
    /// Runs `count` frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    /// Adds a frame-loop hook (not owned); hooks run in the order added.
    void AddSystem(System* system);
    /// Removes a frame-loop hook.
    void RemoveSystem(System* system);

    /// Asks the process to end after this frame.
    void RequestQuit() { quitRequested_ = true; }
    /// True once a quit was requested.
    bool QuitRequested() const { return quitRequested_; }
    /// Runs OnApplicationQuit on every component and OnQuit on every system, once.
    void NotifyQuit();
    /// Delivers OnApplicationPause to every active component.
    void NotifyPause(bool paused);

    /// Every live, attached component of type T (active ones unless includeInactive).
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// The first live, attached, active component of type T, or nullptr.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    /// Every live attached object (for tools and reports).
    std::vector<GameObject*> AllObjects() const;
    /// Number of live objects.
    std::size_t ObjectCount() const;

    /// The headless flag this world runs with.
    bool Headless() const { return def_.headless; }

    struct TimeState {
        double time = 0, fixedTime = 0, realTime = 0, unscaledTime = 0;
        float delta = 0, unscaledDelta = 0, timeScale = 1;
        std::uint64_t frame = 0, fixedSteps = 0;
        bool inFixed = false;
        double accumulator = 0;
    };
    /// The clocks (Time reads these).
    TimeState& Clock() { return time_; }
    const WorldDef& Def() const { return def_; }

private:
    friend class detail::WorldAccess;

    // The object model's entry points (detail/world_access.h).
    GameObject* NewObject(std::string name);
    void Attach(GameObject* root, Transform* parent);
    void DiscardDetached(GameObject* root);
    void RegisterComponent(Component* component);
    void Activate(GameObject* object, bool parentActive);
    void EnableComponent(Component* component, bool enabled);
    void ScheduleDestroy(GameObject* object, float delay);
    void ScheduleDestroy(Component* component, float delay);
    void DestroyNow(GameObject* object);
    void MoveToPersistent(GameObject* root);
    void RootChanged(GameObject* object, Transform* oldParent);
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutinesOf(Component* owner);
    void AddInvoke(Component* owner, std::string name, float delay, float period, std::function<void()> call);
    void CancelInvokes(Component* owner, std::string_view name, bool all);
    bool HasInvoke(const Component* owner, std::string_view name, bool any) const;
    Scene& ActiveScene() { return *activeScene_; }
    void RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op);
    bool LoadSceneNow(const std::string& name);

    struct RoutineEntry;
    struct InvokeEntry;
    struct PendingDestroy;
    struct SceneLoad;

    void RunStarts();
    // Calls f, in slot order, for every started and enabled component registered before the walk began
    // whose type has the hook (0 fixed update, 1 update, 2 late update).
    template <class F> void ForEachComponent(int hook, F&& f);
    void ResumeRoutines(int phase);
    void RunInvokes();
    void ProcessDestroys();
    void ProcessSceneLoad();
    void DestroyComponentNow(Component* component);
    void StopRoutinesUnder(GameObject* object);
    void EraseStoppedRoutines();
    void CollectGarbage();
    void Deactivate(GameObject* object);

    WorldDef def_;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t objectHoles_ = 0; // entries of objects_ emptied since the last compaction
    std::vector<Component*> slots_;
    std::size_t freeSlots_ = 0;
    // Per hook, in slot order, the components whose type has it: most have none of the three, and the
    // frame's walks take these short lists instead of every slot. The dead leave them when the garbage
    // is collected, before their memory goes.
    std::array<std::vector<Component*>, 3> hooked_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Delayed calls in the order they were made, and the same calls by owner: a bounce cancels its
    // owner's calls without walking everyone else's.
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::unordered_map<const Component*, std::vector<InvokeEntry*>> invokesByOwner_;
    std::vector<PendingDestroy> destroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<System*> systems_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<SceneLoad> sceneLoad_;
    TimeState time_;
    RoutineId nextRoutineId_ = 1;
    int iterating_ = 0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;

    friend class GameObject;
    friend class Component;
};

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : slots_) {
        if (!c || !c->IsAlive()) continue;
        if (T* t = detail::CachedCast<T>(c))
            if (includeInactive ? c->attachedForFind() : c->IsActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : slots_) {
        if (!c || !c->IsAlive()) continue;
        if (T* t = detail::CachedCast<T>(c))
            if (includeInactive ? c->attachedForFind() : c->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

/// Every active component of type T in the loaded scenes.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
/// The first active component of type T in the loaded scenes, or nullptr.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace engine
