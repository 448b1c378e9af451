/*
 * Resolves a name on a component to a serialised field or a registered property, then moves
 * type-erased values in and out of it. Create picks the route once and later calls follow it:
 * fields pass through JSON, properties through their accessors. The property table is shared by
 * the whole process, so a type has to be registered before Create can find its properties. A
 * Member holds bare pointers to the descriptions it found and does not own them.
 */
#include "toolkit/member.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "toolkit/delegate.h"
#include "toolkit/event_name.h"

#include <map>

using toolkit::PropertyInfo;

namespace Properties {
namespace {
std::map<std::type_index, std::vector<PropertyInfo>>& Table() {
    // Built on the first call, so a registration made during static initialisation still finds a
    // ready table.
    static std::map<std::type_index, std::vector<PropertyInfo>> table;
    return table;
}
} // namespace

void Add(std::type_index type, std::vector<PropertyInfo> properties) {
    // Registering a type again replaces its list and destroys the old entries, so a Member made
    // from them must not be used afterwards.
    Table()[type] = std::move(properties);
}

const std::vector<PropertyInfo>& Of(std::type_index type) {
    static const std::vector<PropertyInfo> none;
    auto found = Table().find(type);
    return found == Table().end() ? none : found->second;
}

} // namespace Properties

namespace toolkit {

namespace {

// Payloads reach fields through the fields' own JSON codecs.
std::optional<engine::Json> ToJson(const std::any& value) {
    // any_cast matches the exact stored type and converts nothing, so each accepted type needs its
    // own line; an unsigned int or a short, for example, ends in nullopt and SetValue refuses it.
    if (const auto* v = std::any_cast<int>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<long long>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<std::int64_t>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<float>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<double>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<bool>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<std::string>(&value)) return engine::Json(*v);
    if (const auto* v = std::any_cast<const char*>(&value)) return engine::Json(*v != nullptr ? *v : "");
    if (const auto* v = std::any_cast<EventName>(&value)) return engine::Json(static_cast<int>(*v));
    return std::nullopt;
}

std::any FromJson(const engine::Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Integers are tested before numbers in general: 3 comes back as long long, 3.5 as double,
    // whatever width the field declares.
    if (json.is_number_integer()) return json.get<long long>();
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    return {};
}

const engine::FieldInfo* FindField(const engine::Component& component, std::string_view name) {
    // typeid on the reference gives the object's concrete type, so the lookup uses the derived
    // component and not engine::Component.
    const engine::ComponentType* type = engine::Registry::Find(typeid(component));
    if (type == nullptr || type->fields == nullptr) return nullptr;
    for (const engine::FieldInfo& field : *type->fields)
        if (field.name == name) return &field;
    return nullptr;
}

} // namespace

std::string ComponentTypeName(const engine::Component& component) {
    if (const engine::ComponentType* type = engine::Registry::Find(typeid(component))) return type->name;
    return Core::detail::DemangledName(typeid(component));
}

std::optional<Member> Member::Create(const engine::Component& component, std::string_view name,
                                     bool requireWritable, std::string& error) {
    Member member;
    // A field hides a property of the same name, and requireWritable is not consulted for it.
    if (const engine::FieldInfo* field = FindField(component, name)) {
        member.type = Kind::FIELD;
        member.field = field;
        engine::WriteContext context;
        // The current value is written out only to learn its JSON kind, so NodeType gives that
        // kind for a field but the C++ type name for a property.
        member.fieldType_ = field->write(&component, context).type_name();
        return member;
    }
    for (const PropertyInfo& property : Properties::Of(typeid(component))) {
        if (property.name != name) continue;
        if (requireWritable && !property.set) {
            error = "Property \"" + std::string(name) + "\" of " + ComponentTypeName(component) +
                    " is not writable";
            return std::nullopt;
        }
        member.type = Kind::PROPERTY;
        member.property = &property;
        return member;
    }
    error = "Cannot find field or property named \"" + std::string(name) + "\" of type " +
            ComponentTypeName(component);
    return std::nullopt;
}

bool Member::SetValue(engine::Component& target, const std::any& value) const {
    if (type == Kind::PROPERTY) {
        // A setter built by Properties::List wants exactly the getter's decayed type: an int
        // payload for a float property returns false and ends in the warning, as does a missing
        // setter.
        if (property->set && property->set(target, value)) return true;
        engine::Log::Warning("Cannot set property ", property->name, " of ", ComponentTypeName(target),
                             ": the value does not fit");
        return false;
    }
    std::optional<engine::Json> json = ToJson(value);
    engine::ReadContext context(ComponentTypeName(target));
    if (json && field->read(&target, *json, context)) return true;
    engine::Log::Warning("Cannot set field ", field->name, " of ", ComponentTypeName(target), ": ",
                         json ? context.Error() : std::string("the value has no JSON form"));
    return false;
}

std::any Member::GetValue(const engine::Component& target) const {
    if (type == Kind::PROPERTY) return property->get(target);
    engine::WriteContext context;
    return FromJson(field->write(&target, context));
}

std::string Member::NodeType() const {
    return type == Kind::PROPERTY ? property->typeName : fieldType_;
}

std::string Member::ToString() const {
    return "[Member: kind = " + std::string(type == Kind::FIELD ? "FIELD" : "PROPERTY") +
           ", type = " + NodeType() + "]";
}

} // namespace toolkit
