/*
 * Reads JSON objects into described fields and writes them back, with helpers for colours,
 * numbers, object paths and assets. ReadFields passes each value to its field's read function,
 * while nested scopes extend a pointer in the shared context, so a failure deep inside reports the
 * file and the exact place. Failures travel up as false, and the context keeps the message.
 */
#include "engine/core/fields.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Escapes a key for use in a JSON Pointer, where a slash separates tokens and a tilde starts an
// escape: "a/b~c" becomes "a~1b~0c".
std::string EscapePointerToken(const std::string& token) {
    std::string out;
    for (char ch : token) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}
} // namespace

// Keeps only the first error, which is closest to the cause; later ones on the way out are
// dropped. It returns false so that callers can fail in one statement.
bool ReadContext::Fail(const std::string& message) {
    if (error_.empty())
        error_ = file_ + ": " + (pointer_.empty() ? std::string("/") : pointer_) + ": " + message;
    return false;
}

// Reports at another place by swapping the pointer for one call, then restores it so that open
// scopes still cut it at the right length.
bool ReadContext::FailAt(const std::string& pointer, const std::string& message) {
    std::string saved = pointer_;
    pointer_ = pointer;
    Fail(message);
    pointer_ = saved;
    return false;
}

ReadContext::Scope::Scope(ReadContext& ctx, const std::string& token)
    : ctx_(ctx), size_(ctx.pointer_.size()) {
    ctx_.pointer_ += "/" + EscapePointerToken(token);
}
// Cuts the pointer back to its length before this token, so scopes must end in the reverse order
// of their creation.
ReadContext::Scope::~Scope() {
    ctx_.pointer_.resize(size_);
}

// Walks the keys of the JSON rather than the fields, so a field missing from the object keeps its
// current value. On failure, fields already read stay changed.
bool ReadFields(const std::vector<FieldInfo>& fields, void* owner, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reservedKeys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(reservedKeys.begin(), reservedKeys.end(), [&](const char* r) { return key == r; }))
            continue;
        auto field =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        // Opened before the lookup so that an unknown key appears in the error's pointer too.
        ReadContext::Scope scope(ctx, key);
        if (field == fields.end()) return ctx.Fail("unknown field \"" + key + "\"");
        if (!field->read(owner, it.value(), ctx)) return false;
    }
    return true;
}

Json WriteFields(const std::vector<FieldInfo>& fields, const void* owner, WriteContext& ctx) {
    Json out = Json::object();
    for (const FieldInfo& f : fields)
        out[f.name] = f.write(owner, ctx);
    return out;
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                    return std::isxdigit(static_cast<unsigned char>(ch));
                })) {
                // Reads the two hex digits of channel i, after the hash sign: byte(1) of "#FF8000"
                // takes "80", which is 128 / 255, about 0.5.
                auto byte = [&](int i) {
                    return static_cast<float>(
                               std::stoi(s.substr(static_cast<std::size_t>(1 + 2 * i), 2), nullptr, 16)) /
                           255.0f;
                };
                out = {byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f};
                return true;
            }
        }
        return ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }
    // Alpha starts at 1, so an array of three numbers gives an opaque colour. Reading into a local
    // array leaves the output untouched on failure.
    float f[4] = {out.r, out.g, out.b, 1};
    if (!detail::ReadFloats(v, f, 4, 3, ctx, "a colour [r, g, b] or [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

namespace detail {

bool ExpectNumber(const Json& v, ReadContext& ctx) {
    if (!v.is_number()) return ctx.Fail("expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) return ctx.Fail("expected a finite number");
    return true;
}

// Accepts an integer in any of the JSON number forms and returns its 64-bit pattern; a negative
// value comes back in two's complement, so the caller must convert it to its own signed type.
bool ReadInteger(const Json& v, long long min, unsigned long long max, unsigned long long& bits,
                 ReadContext& ctx) {
    auto outOfRange = [&] {
        return ctx.Fail(v.dump() + " is out of range: expected an integer from " + std::to_string(min) +
                        " to " + std::to_string(max));
    };
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > max) return outOfRange();
        bits = u;
        return true;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<std::int64_t>();
        // The sign is tested before the cast, because a negative number cast to unsigned would
        // look larger than max.
        if (s < min || (s > 0 && static_cast<unsigned long long>(s) > max)) return outOfRange();
        bits = static_cast<unsigned long long>(s);
        return true;
    }
    if (!v.is_number_float()) return ctx.Fail("expected an integer");
    const double d = v.get<double>();
    // A whole number written as a float passes, such as 3.0; 3.5 does not.
    if (!std::isfinite(d) || d != std::floor(d)) return ctx.Fail("expected an integer");
    // Compared as doubles before any conversion: a double past the target's range has no integer value.
    // max + 1 is a power of two for every integer type, so it is exact where max itself may round up.
    if (d < static_cast<double>(min) || !(d < static_cast<double>(max / 2 + 1) * 2.0)) return outOfRange();
    // Negative values go through the signed type first, since converting a negative double
    // straight to unsigned is undefined.
    bits = d < 0 ? static_cast<unsigned long long>(static_cast<long long>(d))
                 : static_cast<unsigned long long>(d);
    return true;
}

bool ReadFloating(const Json& v, double max, double& out, ReadContext& ctx) {
    if (!ExpectNumber(v, ctx)) return false;
    out = v.get<double>();
    if (std::fabs(out) > max) return ctx.Fail(v.dump() + " is out of range for a single-precision number");
    return true;
}

// Accepts from minCount to count numbers and leaves the slots past the array's end alone, so
// callers preset defaults there. A bad element fails after earlier ones were stored.
bool ReadFloats(const Json& v, float* out, int count, int minCount, ReadContext& ctx, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > count)
        return ctx.Fail(std::string("expected ") + what);
    for (std::size_t i = 0; i < v.size(); ++i) {
        ReadContext::Scope scope(ctx, std::to_string(i));
        double d = 0;
        if (!ReadFloating(v[i], std::numeric_limits<float>::max(), d, ctx)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Climbs from the target to the root collecting names, then joins them in reverse, without the
// root's own name: a Hand under Arm under the root gives "Arm/Hand". The root itself also gives an
// empty path, so only the inside flag tells it from a target outside the tree.
std::string PathFromRoot(const GameObject* root, const GameObject* target, bool& inside) {
    inside = false;
    if (!root || !target) return {};
    std::vector<std::string> names;
    for (const Transform* t = &target->GetTransform(); t; t = t->Parent()) {
        if (t == &root->GetTransform()) {
            inside = true;
            break;
        }
        names.push_back(t->GetGameObject()->Name());
    }
    if (!inside) return {};
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

std::vector<Object*> ComponentsOf(GameObject* object) {
    std::vector<Object*> out;
    if (!object) return out;
    for (const auto& c : object->Components())
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

bool HasTypeName(const Object* component, const std::string& name) {
    return RegisteredTypeName(component) == name;
}

std::string RegisteredTypeName(const Object* component) {
    if (!component) return {};
    // Looks up the object's dynamic type, not the static Object type.
    const ComponentType* type = Registry::Find(typeid(*component));
    return type ? type->name : std::string();
}

// An object owns itself, and a component belongs to the object it sits on; other kinds give null.
const GameObject* OwningObject(const Object* object) {
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go;
    if (auto* c = dynamic_cast<const Component*>(object)) return c->GetGameObject();
    return nullptr;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& path, const std::type_info& type) {
    // An empty path means no asset, and is not reported as an error here.
    if (path.empty()) return nullptr;
    return Resources::Load(path, type);
}

std::string AssetPath(const Asset* asset) {
    return asset ? asset->Path() : std::string();
}

} // namespace detail
} // namespace engine
