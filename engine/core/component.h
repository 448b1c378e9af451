#pragma once
// Components hold behaviour. The world calls their lifecycle in this order:
//   Awake (once, when the object is first active) → OnEnable → Start (once, just before the first
//   Update, never inside the call that created it) → FixedUpdate / Update / LateUpdate every frame →
//   OnDisable (when disabled or deactivated) → OnDestroy (once, if Awake ran).
// A component created and destroyed in the same frame never starts. Routines and delayed calls are
// owned by the component's object: routines end when it is deactivated or destroyed, delayed calls keep
// running while the component is disabled and end when the object is destroyed.

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
namespace physics {
class Collider2D;
struct Collision2D;
} // namespace physics

/// Base of every component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    /// The object this component is on.
    GameObject* GetGameObject() const { return gameObject_; }
    /// The object's transform.
    Transform& GetTransform() const;
    /// Shortcut for GetGameObject()->GetComponent<T>().
    template <class T> T* GetComponent() const;
    /// Shortcut for GetGameObject()->GetComponentInChildren<T>().
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    /// Shortcut for GetGameObject()->GetComponentInParent<T>().
    template <class T> T* GetComponentInParent() const;

    /// The enabled flag (Update and friends run only while enabled and active).
    bool Enabled() const { return enabled_; }
    /// Enables or disables; runs OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// True when enabled and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a routine on this component; it runs synchronously up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    /// Stops one routine started on this component (its frame is destroyed; it never resumes).
    void StopCoroutine(RoutineId id);
    /// Stops every routine started on this component.
    void StopAllCoroutines();

    /// Calls `call` once after `delay` game seconds, under `name`.
    void Invoke(std::string name, float delay, std::function<void()> call);
    /// Calls `call` after `delay` and then every `period` game seconds, under `name`.
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> call);
    /// Cancels every delayed call with this name.
    void CancelInvoke(std::string_view name);
    /// Cancels every delayed call of this component.
    void CancelInvoke();
    /// True while a delayed call with this name is pending.
    bool IsInvoking(std::string_view name) const;
    /// True while any delayed call of this component is pending.
    bool IsInvoking() const;

    /// True when the component's object is part of a scene (not a detached tree being built).
    bool attachedForFind() const;
    /// The registered type name (empty for unregistered types).
    std::string_view TypeName() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics hooks, delivered after the physics step to both objects of a contact.
    virtual void OnCollisionEnter2D(const physics::Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const physics::Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const physics::Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(physics::Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(physics::Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(physics::Collider2D* /*other*/) {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledInEffect_ = false; // between an OnEnable and its OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);
    unsigned char idleHooks_ = 0; // the per-frame hooks its type leaves empty (IdleHooksOf)
};

/// Bits of IdleHooksOf.
enum IdleHook : unsigned char { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4 };

/// The per-frame hooks (FixedUpdate, Update, LateUpdate) that T leaves as Component has them: the frame
/// loop never calls those for a T. One declared by T or by any class between it and Component counts.
template <class T> constexpr unsigned char IdleHooksOf() {
    unsigned char idle = 0;
    if constexpr (requires {
                      { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                  })
        idle |= kIdleFixedUpdate;
    if constexpr (requires {
                      { &T::Update } -> std::same_as<void (Component::*)()>;
                  })
        idle |= kIdleUpdate;
    if constexpr (requires {
                      { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                  })
        idle |= kIdleLateUpdate;
    return idle;
}

} // namespace engine
