#pragma once
// Engine modules (input, physics, rendering, audio, networking) hook the frame loop through a System.
// The frame order is:
//   BeginFrame (input, polling) → fixed steps: FixedUpdate, AfterFixedUpdate (physics step and contact
//   callbacks), fixed-step routines → Update → routines and delayed calls → LateUpdate → Render →
//   end-of-frame routines → deferred destroys → EndFrame → scene change.

namespace engine {

class GameObject;

/// A frame-loop hook; override what the module needs.
class System {
public:
    virtual ~System() = default;
    /// Start of the frame, before any component runs.
    virtual void BeginFrame() {}
    /// After every component's FixedUpdate in one fixed step.
    virtual void AfterFixedUpdate() {}
    /// After LateUpdate: draw the frame.
    virtual void Render() {}
    /// After deferred destroys, before a pending scene change.
    virtual void EndFrame() {}
    /// A game object is about to be destroyed (after its components' OnDestroy).
    virtual void OnObjectDestroyed(GameObject* /*object*/) {}
    /// The active scene is being replaced.
    virtual void OnSceneUnloading() {}
    /// The process is quitting (after components' OnApplicationQuit).
    virtual void OnQuit() {}
};

} // namespace engine
