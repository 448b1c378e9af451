#pragma once
// Serialised fields. Each component (or plain record) declares its fields once:
//
//   struct Bee : engine::Component {
//       float speed = 3;
//       engine::Ref<engine::GameObject> target;
//       static void DescribeFields(engine::FieldList<Bee>& f) { f("speed", &Bee::speed)("target",
//       &Bee::target); }
//   };
//
// and the document loader, the writer, cloning and data binding all go through that one list.
// Supported kinds: bool, integers, float, double, std::string, enums (as integers), Vec2, Vec3, Color,
// std::vector of any kind, records with DescribeFields, Ref<GameObject>, Ref<component>, and
// std::shared_ptr<asset> (stored as the resource path). A reference is written {"$ref": "Path/In/Doc"}
// (optionally with "component": "TypeName"), relative to the document's root object ("" is the root).

#include "engine/core/math.h"
#include "engine/core/object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class GameObject;
class Component;
class Asset;

/// Collects the first error met while reading a document, with its file and JSON pointer.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    /// Records an error at the current pointer (the first one wins) and returns false.
    bool Fail(const std::string& message);
    /// Records an error at a given pointer and returns false.
    bool FailAt(const std::string& pointer, const std::string& message);
    /// Objects outside the tree that references may name by index ({"$ext": n}); set when copying.
    const std::vector<Object*>* externals = nullptr;
    /// True when no error was recorded.
    bool Ok() const { return error_.empty(); }
    /// "file: /json/pointer: message" of the first error.
    const std::string& Error() const { return error_; }
    /// The document's file name.
    const std::string& File() const { return file_; }
    /// The JSON pointer being read.
    const std::string& Pointer() const { return pointer_; }

    /// Enters a key or index for the pointer; restored when the guard ends.
    class Scope {
    public:
        Scope(ReadContext& ctx, const std::string& token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        std::size_t size_;
    };

    /// A reference to resolve once every object of the document exists.
    struct PendingRef {
        std::string path;          // object path relative to `root`
        std::string componentType; // "" for an object reference
        std::string pointer;       // where the reference was written, for errors
        GameObject* root = nullptr;
        std::function<bool(GameObject*, ReadContext&)> assign;
    };
    /// Queues a reference for the resolve pass.
    void Defer(PendingRef ref) { pending_.push_back(std::move(ref)); }
    /// The queued references.
    std::vector<PendingRef>& Pending() { return pending_; }
    /// The root object that references written in the current (sub)document are relative to.
    GameObject* CurrentRoot() const { return root_; }
    /// Sets the current root (nested prefab instances change it while they are read).
    void SetCurrentRoot(GameObject* root) { root_ = root; }

private:
    std::string file_;
    std::string pointer_;
    std::string error_;
    std::vector<PendingRef> pending_;
    GameObject* root_ = nullptr;
};

/// State for writing a tree: the root references are made relative to.
struct WriteContext {
    const GameObject* root = nullptr;
    std::vector<Object*>* externals = nullptr; // when set, outside references are kept by index
};

/// How one value kind reads from and writes to JSON. Specialised per kind below.
template <class T, class Enable = void> struct FieldCodec;

/// One serialised field of an owner type, type-erased.
struct FieldInfo {
    std::string name;
    std::function<bool(void* owner, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* owner, WriteContext& ctx)> write;
};

/// The builder a type's DescribeFields fills.
template <class Owner> class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}
    /// Declares a field; base-class members are accepted too.
    template <class M, class Base>
    requires std::is_base_of_v<Base, Owner> FieldList& operator()(const char* name, M Base::*member) {
        out_.push_back(FieldInfo{name,
                                 [member](void* o, const Json& v, ReadContext& ctx) {
                                     return FieldCodec<M>::Read(v, static_cast<Owner*>(o)->*member, ctx);
                                 },
                                 [member](const void* o, WriteContext& ctx) {
                                     return FieldCodec<M>::Write(static_cast<const Owner*>(o)->*member, ctx);
                                 }});
        return *this;
    }

private:
    std::vector<FieldInfo>& out_;
};

/// Types that declare their fields.
template <class T>
concept DescribesFields = requires(FieldList<T>& f) {
    T::DescribeFields(f);
};

/// The field list of a describing type, built once.
template <class T> const std::vector<FieldInfo>& FieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        FieldList<T> list(out);
        T::DescribeFields(list);
        return out;
    }();
    return fields;
}

/// Reads the fields present in `object` (a JSON object) into `owner`; unknown keys are errors.
bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reservedKeys = {});
/// Writes every field of `owner` into a JSON object.
Json WriteFields(const std::vector<FieldInfo>& fields, const void* owner, WriteContext& ctx);

namespace detail {
bool ExpectNumber(const Json& v, ReadContext& ctx);
/// Reads a whole number within [min, max] into `bits` (two's complement for negative values).
bool ReadInteger(const Json& v, long long min, unsigned long long max, unsigned long long& bits,
                 ReadContext& ctx);
/// Reads a finite number whose magnitude is at most `max`.
bool ReadFloating(const Json& v, double max, double& out, ReadContext& ctx);
bool ReadFloats(const Json& v, float* out, int count, int minCount, ReadContext& ctx, const char* what);
std::string PathFromRoot(const GameObject* root, const GameObject* target, bool& inside);
/// The live components of an object, as Objects (so templates can dynamic_cast them).
std::vector<Object*> ComponentsOf(GameObject* object);
/// The registered type name of a component, or "".
std::string RegisteredTypeName(const Object* component);
/// True when a component's registered type name is `name`.
bool HasTypeName(const Object* component, const std::string& name);
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, const std::type_info& type);
std::string AssetPath(const Asset* asset);
/// The object itself for a GameObject, its object for a component, else nullptr.
const GameObject* OwningObject(const Object* object);
} // namespace detail

// ---- codecs ----

template <> struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, ReadContext& ctx) {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number_integer())
            out = v.get<long long>() != 0;
        else
            return ctx.Fail("expected a boolean");
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        unsigned long long bits = 0;
        if (!detail::ReadInteger(v, static_cast<long long>(std::numeric_limits<T>::min()),
                                 static_cast<unsigned long long>(std::numeric_limits<T>::max()), bits, ctx))
            return false;
        out = static_cast<T>(bits);
        return true;
    }
    static Json Write(T v, WriteContext&) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        double d = 0;
        if (!detail::ReadFloating(v, static_cast<double>(std::numeric_limits<T>::max()), d, ctx))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    static Json Write(T v, WriteContext&) { return v; }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        using U = std::underlying_type_t<T>;
        if (!v.is_number_integer()) return ctx.Fail("expected an integer (enumeration value)");
        unsigned long long bits = 0;
        if (!detail::ReadInteger(v, static_cast<long long>(std::numeric_limits<U>::min()),
                                 static_cast<unsigned long long>(std::numeric_limits<U>::max()), bits, ctx))
            return false;
        out = static_cast<T>(static_cast<U>(bits));
        return true;
    }
    static Json Write(T v, WriteContext&) { return static_cast<long long>(v); }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) return ctx.Fail("expected a string");
        out = v.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <> struct FieldCodec<Vec2> {
    static bool Read(const Json& v, Vec2& out, ReadContext& ctx) {
        float f[2] = {out.x, out.y};
        if (!detail::ReadFloats(v, f, 2, 2, ctx, "a vector [x, y]")) return false;
        out = {f[0], f[1]};
        return true;
    }
    static Json Write(Vec2 v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <> struct FieldCodec<Vec3> {
    static bool Read(const Json& v, Vec3& out, ReadContext& ctx) {
        float f[3] = {out.x, out.y, 0};
        if (!detail::ReadFloats(v, f, 3, 2, ctx, "a vector [x, y] or [x, y, z]")) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static Json Write(Vec3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldCodec<Color> {
    static bool Read(const Json& v, Color& out, ReadContext& ctx);
    static Json Write(Color c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) return ctx.Fail("expected an array");
        std::vector<T> result(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            ReadContext::Scope scope(ctx, std::to_string(i));
            if (!FieldCodec<T>::Read(v[i], result[i], ctx)) return false;
        }
        out = std::move(result);
        return true;
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const T& item : v)
            out.push_back(FieldCodec<T>::Write(item, ctx));
        return out;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<DescribesFields<T> && !std::is_base_of_v<Object, T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if (!v.is_object()) return ctx.Fail("expected an object");
        return ReadFields(FieldsOf<T>(), &out, v, ctx);
    }
    static Json Write(const T& v, WriteContext& ctx) { return WriteFields(FieldsOf<T>(), &v, ctx); }
};

/// References to objects and components: resolved after the whole document exists.
template <class T> struct FieldCodec<Ref<T>> {
    static bool Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.Reset();
            return true;
        }
        if (v.is_object() && v.contains("$ext") && v["$ext"].is_number_unsigned() && ctx.externals) {
            auto index = v["$ext"].get<std::size_t>();
            if (index >= ctx.externals->size()) return ctx.Fail("external reference out of range");
            Object* target = (*ctx.externals)[index];
            T* typed = dynamic_cast<T*>(target);
            out = typed ? Ref<T>(typed, target) : Ref<T>();
            return true;
        }
        if (!v.is_object() || !v.contains("$ref") || !v["$ref"].is_string())
            return ctx.Fail("expected a reference {\"$ref\": \"path\"} or null");
        ReadContext::PendingRef ref;
        ref.path = v["$ref"].get<std::string>();
        if (v.contains("component")) {
            if (!v["component"].is_string()) return ctx.Fail("\"component\" must be a type name");
            ref.componentType = v["component"].get<std::string>();
        }
        ref.pointer = ctx.Pointer();
        ref.root = ctx.CurrentRoot();
        Ref<T>* target = &out;
        std::string componentType = ref.componentType;
        ref.assign = [target, componentType](GameObject* object, ReadContext& c) {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (!componentType.empty()) return c.Fail("a GameObject reference names no component");
                *target = Ref<T>(object);
                return true;
            } else {
                T* typed = nullptr;
                Object* owner = nullptr;
                for (Object* candidate : detail::ComponentsOf(object)) {
                    if (!componentType.empty() && !detail::HasTypeName(candidate, componentType)) continue;
                    if ((typed = dynamic_cast<T*>(candidate))) {
                        owner = candidate;
                        break;
                    }
                }
                if (!typed)
                    return c.Fail("the referenced object has no component of type " +
                                  (componentType.empty() ? std::string("the field's type") : componentType));
                *target = Ref<T>(typed, owner);
                return true;
            }
        };
        ctx.Defer(std::move(ref));
        return true;
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* target = v.Get();
        if (!target) return nullptr;
        const Object* asObject = dynamic_cast<const Object*>(target);
        const GameObject* object = detail::OwningObject(asObject);
        bool inside = false;
        std::string path = detail::PathFromRoot(ctx.root, object, inside);
        if (!inside) {
            // Copies keep references to objects outside the copied tree; documents do not store them.
            if (!ctx.externals || !asObject) return nullptr;
            ctx.externals->push_back(const_cast<Object*>(asObject));
            return Json{{"$ext", ctx.externals->size() - 1}};
        }
        Json out{{"$ref", path}};
        if constexpr (!std::is_same_v<T, GameObject>) {
            std::string typeName = detail::RegisteredTypeName(asObject);
            if (!typeName.empty()) out["component"] = typeName;
        }
        return out;
    }
};

/// Assets are stored by resource path and loaded through Resources when read.
template <class T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& v, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_string()) return ctx.Fail("expected a resource path");
        // A missing resource gives none and a warning (from Resources), not a document error.
        out = std::dynamic_pointer_cast<T>(detail::LoadAssetForField(v.get<std::string>(), typeid(T)));
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v, WriteContext&) {
        if (!v) return nullptr;
        return detail::AssetPath(v.get());
    }
};

} // namespace engine
