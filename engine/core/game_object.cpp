/*
 * Holds the state rules of game objects and components and passes the work itself to the world
 * through detail::WorldAccess. SetActive and SetEnabled store the new flag first and tell the
 * world only when the object is attached, so a tree can be prepared before its lifecycle starts.
 * Routines, timed calls and destruction are plain forwards; the destroy functions ignore null and
 * anything no longer alive.
 */
#include "engine/core/game_object.h"

#include "engine/core/detail/world_access.h"
#include "engine/core/log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    MarkDead();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    detail::WorldAccess world;
    GameObject* object = world.NewObject(std::move(name));
    world.Attach(object, parent);
    return object;
}

GameObject* GameObject::Find(std::string_view name) {
    // A linear scan over the objects of the world; when several active objects share the name, the
    // first in that list wins.
    for (GameObject* object : World::Current().AllObjects())
        if (object->ActiveInHierarchy() && object->Name() == name) return object;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* object : World::Current().AllObjects())
        if (object->ActiveInHierarchy() && object->CompareTag(tag)) out.push_back(object);
    return out;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        // A bad index changes nothing: SetLayer(32) on an object in layer 5 logs a warning and
        // leaves it in 5.
        Log::Warning("GameObject '", name_, "': layer ", layer, " is outside 0..31; kept ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    if (!attached_) return;
    Transform* parent = transform_.Parent();
    // A root has no parent to ask, so it counts as being under an active one.
    detail::WorldAccess().Activate(this, parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

Scene* GameObject::GetScene() const {
    const Transform* t = &transform_;
    // Only the root carries the scene pointer, so the walk goes to the top; the result is null
    // while the root has no scene.
    while (t->Parent())
        t = t->Parent();
    return t->GetGameObject()->scene_;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, unsigned char idleHooks) {
    Component* raw = component.get();
    // The back pointer has to be set before Awake runs, because GetTransform and the component
    // lookups dereference it.
    raw->gameObject_ = this;
    raw->idleHooks_ = idleHooks;
    components_.push_back(std::move(component));
    detail::WorldAccess world;
    world.RegisterComponent(raw);
    if (attached_ && activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake can destroy or disable the component or deactivate the object, so all three are
        // tested again before it is enabled.
        if (raw->IsAlive() && raw->enabled_ && activeInHierarchy_) world.EnableComponent(raw, true);
    }
    return raw;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // An object with its own flag on under an inactive parent gets false here, but keeps its own
    // flag for when the parent is active again.
    activeInHierarchy_ = parentActive && activeSelf_;
}

void Destroy(GameObject* object, float delay) {
    if (object && object->IsAlive()) detail::WorldAccess().ScheduleDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
    if (component && component->IsAlive()) detail::WorldAccess().ScheduleDestroy(component, delay);
}
void DestroyImmediate(GameObject* object) {
    if (object && object->IsAlive()) detail::WorldAccess().DestroyNow(object);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object && object->IsAlive()) detail::WorldAccess().MoveToPersistent(object);
}

// ---- Component ----

Component::~Component() {
    MarkDead();
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->attached_ && gameObject_->ActiveInHierarchy())
        detail::WorldAccess().EnableComponent(this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabledInEffect_;
}

bool Component::attachedForFind() const {
    return gameObject_ && gameObject_->attached_;
}

RoutineId Component::StartCoroutine(Routine routine) {
    return detail::WorldAccess().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    detail::WorldAccess().StopRoutine(this, id);
}
void Component::StopAllCoroutines() {
    detail::WorldAccess().StopRoutinesOf(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // Shares AddInvoke with InvokeRepeating; the period of -1 sets a single call apart from a
    // repeating one.
    detail::WorldAccess().AddInvoke(this, std::move(name), delay, -1, std::move(call));
}
void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> call) {
    detail::WorldAccess().AddInvoke(this, std::move(name), delay, period, std::move(call));
}
void Component::CancelInvoke(std::string_view name) {
    detail::WorldAccess().CancelInvokes(this, name, false);
}
void Component::CancelInvoke() {
    detail::WorldAccess().CancelInvokes(this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return detail::WorldAccess().HasInvoke(this, name, false);
}
bool Component::IsInvoking() const {
    return detail::WorldAccess().HasInvoke(this, {}, true);
}

} // namespace engine
