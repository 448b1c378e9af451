/*
 * Keeps registered component types in a table by name, with a second table that maps a C++ type to
 * its name. Lookup by type goes through both, so the name table alone owns the descriptions. Both
 * must be filled before documents or TypeName can resolve a type.
 */
#include "engine/core/registry.h"

#include "engine/core/component.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct Tables {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};
Tables& GetTables() {
    static Tables t;
    return t;
}
} // namespace

namespace Registry {

void Add(ComponentType type) {
    Tables& t = GetTables();
    auto known = t.byName.find(type.name);
    // A known name keeps its first position although its entry is replaced; a new one takes the
    // current size, so three names get 0, 1 and 2.
    type.order = known != t.byName.end() ? known->second.order : static_cast<int>(t.byName.size());
    // Must come before the move below, which empties type.name.
    t.byType[type.type] = type.name;
    t.byName[type.name] = std::move(type);
}

const ComponentType* Find(std::string_view name) {
    Tables& t = GetTables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentType* Find(const std::type_info& type) {
    Tables& t = GetTables();
    auto it = t.byType.find(std::type_index(type));
    return it == t.byType.end() ? nullptr : Find(it->second);
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [name, type] : GetTables().byName)
        out.push_back(name);
    return out;
}

std::vector<std::string> NamesWith(bool ComponentTraits::*trait) {
    std::vector<const ComponentType*> marked;
    for (auto& [name, type] : GetTables().byName)
        if (type.traits.*trait) marked.push_back(&type);
    // The map iterates alphabetically, so registration order has to be restored here.
    std::sort(marked.begin(), marked.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->order < b->order; });
    std::vector<std::string> out;
    for (const ComponentType* type : marked)
        out.push_back(type->name);
    return out;
}

} // namespace Registry

std::string_view Component::TypeName() const {
    // typeid of the dereferenced object gives the derived type, not Component; an unregistered
    // type yields an empty view.
    const ComponentType* type = Registry::Find(typeid(*this));
    return type ? std::string_view(type->name) : std::string_view();
}

} // namespace engine
