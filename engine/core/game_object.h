#pragma once
// A game object: a named node of the scene with a transform, a tag, a layer, an active flag and
// components. Objects are made with GameObject::Create or Instantiate and end with Destroy; the world
// owns them, and other code holds them through Ref<GameObject>.

#include "engine/core/component.h"
#include "engine/core/detail/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

/// A node of the scene graph.
class GameObject final : public Object {
public:
    /// Makes an empty active object at the origin in the active scene (Awake/OnEnable run as
    /// components are added).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with this name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    /// Every active object with the given tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    /// The object's name.
    const std::string& Name() const { return name_; }
    /// Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }
    /// The object's tag ("Untagged" by default).
    const std::string& Tag() const { return tag_; }
    /// Sets the tag (any text; the tag list in Settings is for authoring tools).
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// True when the tag equals `tag`.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31.
    int Layer() const { return layer_; }
    /// Sets the layer index 0..31.
    void SetLayer(int layer);

    /// The object's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    /// True when this object and every ancestor are active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; deactivation runs OnDisable below and ends routines there.
    void SetActive(bool active);

    /// The object's transform.
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    /// The scene the object (its root) belongs to.
    Scene* GetScene() const;
    /// True once Destroy was called on it or an ancestor (it still answers until the frame ends).
    bool IsDestroyPending() const { return destroyPending_; }

    /// Adds a component of type T; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    /// Adds an already made component (used by the document loader and registry factories).
    /// `idleHooks`: the per-frame hooks the component's type leaves empty (IdleHooksOf), never called.
    Component* AddComponentInstance(std::unique_ptr<Component> component, unsigned char idleHooks = 0);
    /// The first component of type T, or nullptr.
    template <class T> T* GetComponent() const;
    /// Every component of type T on this object.
    template <class T> std::vector<T*> GetComponents() const;
    /// The first T on this object or below it (active objects only unless includeInactive).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and below it.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or above it.
    template <class T> T* GetComponentInParent() const;
    /// Every component, in the order added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    void RefreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true once attached to a scene under active parents
    bool attached_ = false;          // lifecycle runs only for attached objects
    bool destroyPending_ = false;
    Scene* scene_ = nullptr; // set on roots only
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;
};

/// Deferred destruction at the end of this frame (or after `delay` game seconds).
void Destroy(GameObject* object, float delay = 0);
/// Deferred removal of one component at the end of this frame.
void Destroy(Component* component, float delay = 0);
/// Destroys at once: OnDisable, OnDestroy, children with their parent. Not while the world iterates
/// the object's own component (then it behaves like Destroy).
void DestroyImmediate(GameObject* object);
/// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInstance(std::move(component), IdleHooksOf<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = detail::CachedCast<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = detail::CachedCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && attached_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
        if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && attached_) return out;
    for (T* t : GetComponents<T>())
        out.push_back(t);
    for (Transform* child : transform_.Children())
        for (T* t : child->GetGameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace engine
