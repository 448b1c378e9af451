#pragma once
// Making objects from documents and from other objects.
//
// Instantiate builds the whole tree first, detached: if the document has any fault (an unknown
// component type or field, a wrong value, a reference that does not resolve), nothing is left in the
// scene, nullptr is returned and the log gets one error naming the file, the JSON pointer and the fault.
// On success the tree is attached, and Awake then OnEnable run at once for every active object, parents
// first. Start waits for the next update phase.
//
// Document node:
//   {"name": "Hive", "tag": "Untagged", "layer": "Default" | 0, "active": true,
//    "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y]},
//    "components": [{"type": "TypeName", "enabled": true, <fields>...}],
//    "children": [<node>...]}
// A nested prefab instance: {"prefab": "Path/To/Prefab", <name, tag, layer, active, transform>,
//    "overrides": [{"path": "Child/Path", "component": "TypeName", "fields": {...}}], "children": [...]}

#include "engine/core/fields.h"
#include "engine/core/math.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Prefab;
class Component;

/// Where a new tree goes.
struct InstantiateDef {
    Transform* parent = nullptr;     // nullptr: a root of the active scene
    std::optional<Vec3> position;    // world position; the document's otherwise
    std::optional<float> rotation;   // world rotation; the document's otherwise
    bool worldPositionStays = false; // keep the document's pose as a world pose under the parent
};

/// Makes a tree from a prefab document.
GameObject* Instantiate(const Prefab& prefab, const InstantiateDef& def = {});
/// Makes a tree from a prefab document at a position (and rotation) under an optional parent.
GameObject* Instantiate(const Prefab& prefab, Vec3 position, float rotation = 0, Transform* parent = nullptr);
/// Copies an object and everything below it (registered components with their fields).
GameObject* Instantiate(const GameObject& original, const InstantiateDef& def = {});
/// Copies an object to a position under an optional parent.
GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation = 0,
                        Transform* parent = nullptr);
/// Copies a component's object and returns the copy's matching component.
template <class T> T* Instantiate(const T& original, const InstantiateDef& def = {});

/// Makes a tree from a JSON node (`file` names it in errors).
GameObject* InstantiateDocument(const Json& node, const std::string& file, const InstantiateDef& def = {});
/// Writes an object and everything below it as a document node.
Json SerializeTree(const GameObject& root);

namespace detail {
/// Builds a detached tree under `parent` (linked, not attached; no callbacks). nullptr after logging.
GameObject* BuildTree(const Json& node, const std::string& file, Transform* parent,
                      const std::vector<Object*>* externals = nullptr);
Component* MatchingComponent(const GameObject& originalRoot, const Component& original, GameObject& copyRoot);
const GameObject& ObjectOfComponent(const Component& c);
} // namespace detail

template <class T> T* Instantiate(const T& original, const InstantiateDef& def) {
    const GameObject& source = detail::ObjectOfComponent(original);
    GameObject* copy = Instantiate(source, def);
    if (!copy) return nullptr;
    return dynamic_cast<T*>(detail::MatchingComponent(source, original, *copy));
}

} // namespace engine
