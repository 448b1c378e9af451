#pragma once
// The component registry: every component type that documents can name is registered once, with its
// name and its field list (from DescribeFields). Every module that has components registers them in
// its <module>/register.h (engine::physics::RegisterComponents, engine::ui::RegisterComponents, ...),
// called once at start-up.

#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

/// What a type is, beyond its fields, for the tools that read documents; registered with the type.
struct ComponentTraits {
    bool hazard = false; ///< a danger a level places in the dog's way (the level checker's hazards)
};

/// One registered component type.
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    void* (*self)(Component*) = nullptr; // the component as its own type, for the field accessors
    const std::vector<FieldInfo>* fields = nullptr;
    unsigned char idleHooks = 0; // IdleHooksOf the type
    ComponentTraits traits;
    int order = 0; // when the type was first registered, from 0
};

namespace Registry {

/// Registers T under `name` with its traits (again with the same name is a no-op). T needs a default
/// constructor; DescribeFields is optional (a type without it has no serialised fields).
template <class T> void Register(std::string name, ComponentTraits traits = {});
/// Registers a type from its parts (used by Register).
void Add(ComponentType type);
/// The type with this name, or nullptr.
const ComponentType* Find(std::string_view name);
/// The type of a component instance, or nullptr when its type is not registered.
const ComponentType* Find(const std::type_info& type);
/// Every registered type name, sorted.
std::vector<std::string> Names();
/// The names of the types registered with `trait` set, in the order they were first registered.
std::vector<std::string> NamesWith(bool ComponentTraits::*trait);

template <class T> void Register(std::string name, ComponentTraits traits) {
    ComponentType t;
    t.name = std::move(name);
    t.traits = traits;
    t.type = std::type_index(typeid(T));
    t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    t.idleHooks = IdleHooksOf<T>();
    if constexpr (DescribesFields<T>)
        t.fields = &FieldsOf<T>();
    else {
        static const std::vector<FieldInfo> none;
        t.fields = &none;
    }
    Add(std::move(t));
}

} // namespace Registry
} // namespace engine
