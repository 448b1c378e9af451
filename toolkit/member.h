#pragma once
// Member: reads and writes one named field or property of a component at run time, for components that
// bind data by name (EventDataBinder). Fields are the serialised fields a type declares once in
// DescribeFields; properties are accessor pairs a type declares in DescribeProperties and registers with
// Properties::Register<T>() (a property without a setter is read-only).
//
//   struct Label : engine::Component, ... {
//       static void DescribeProperties(Properties::List<Label>& p) { p("text", &Label::GetText,
//       &Label::SetText); }
//   };
//   Properties::Register<Label>();

#include "engine/core/component.h"
#include "toolkit/delegate.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
struct FieldInfo;
}

namespace toolkit {

/// One accessor pair of a type, type-erased.
struct PropertyInfo {
    std::string name;
    std::string typeName;
    std::function<std::any(const engine::Component&)> get;
    std::function<bool(engine::Component&, const std::any&)> set; // empty: read-only
};

} // namespace toolkit

namespace Properties {

/// The builder a type's DescribeProperties fills.
template <class Owner> class List {
public:
    explicit List(std::vector<toolkit::PropertyInfo>& out) : out_(out) {}
    /// A read-write property.
    template <class V, class Arg>
    List& operator()(const char* name, V (Owner::*getter)() const, void (Owner::*setter)(Arg)) {
        using Value = std::decay_t<V>;
        out_.push_back({name, Core::detail::DemangledName(typeid(Value)), Getter(getter),
                        [setter](engine::Component& c, const std::any& v) {
                            const auto* value = std::any_cast<Value>(&v);
                            if (value == nullptr) return false;
                            (static_cast<Owner&>(c).*setter)(*value);
                            return true;
                        }});
        return *this;
    }
    /// A read-only property.
    template <class V> List& operator()(const char* name, V (Owner::*getter)() const) {
        out_.push_back({name, Core::detail::DemangledName(typeid(std::decay_t<V>)), Getter(getter), {}});
        return *this;
    }

private:
    template <class V>
    static std::function<std::any(const engine::Component&)> Getter(V (Owner::*getter)() const) {
        return [getter](const engine::Component& c) {
            return std::any((static_cast<const Owner&>(c).*getter)());
        };
    }
    std::vector<toolkit::PropertyInfo>& out_;
};

/// Adds the properties of a type.
void Add(std::type_index type, std::vector<toolkit::PropertyInfo> properties);
/// The properties of a type (empty when it declared none).
const std::vector<toolkit::PropertyInfo>& Of(std::type_index type);

/// Registers T's DescribeProperties.
template <class T> void Register() {
    std::vector<toolkit::PropertyInfo> properties;
    List<T> list(properties);
    T::DescribeProperties(list);
    Add(std::type_index(typeid(T)), std::move(properties));
}

} // namespace Properties

namespace toolkit {

class Member {
public:
    enum class Kind { FIELD = 0, PROPERTY = 1 };

    /// The member `name` of the component's type: a field first, then a property. On failure nullopt and
    /// `error` says why ("Cannot find field or property named ..." / "Property ... is not writable").
    static std::optional<Member> Create(const engine::Component& component, std::string_view name,
                                        bool requireWritable, std::string& error);

    /// Writes `value` into the member of `target`; false (and a warning) when the value does not fit.
    bool SetValue(engine::Component& target, const std::any& value) const;
    /// Reads the member of `target`.
    std::any GetValue(const engine::Component& target) const;
    /// The member's declared type.
    std::string NodeType() const;
    /// "[Member: kind = FIELD, type = ...]".
    std::string ToString() const;

    Kind type = Kind::FIELD;
    const engine::FieldInfo* field = nullptr;
    const PropertyInfo* property = nullptr;

private:
    std::string fieldType_; // the JSON kind of the field's value when the member was made
};

/// The name a component type is known by: its registered name, else its C++ name.
std::string ComponentTypeName(const engine::Component& component);

} // namespace toolkit
