/*
 * Builds object trees from JSON documents and writes live trees back into the same form. BuildTree
 * lets a Builder read the nodes, then resolves the references collected on the way; the
 * Instantiate functions set the pose and attach the root only after that, so a document with an
 * error logs a message and returns null without being attached. Copying a live object takes the
 * same path: WriteNode serializes it and BuildTree reads the result, with a list of external
 * objects passed from the writer to the reader. Errors are gathered in a ReadContext, whose scopes
 * record which key or index is being read.
 */
#include "engine/core/instantiate.h"

#include "engine/core/detail/world_access.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

#include <algorithm>

namespace engine {
namespace {

// Limits how many prefabs may be open inside one another: a chain of 16 is built and the 17th is
// refused.
constexpr int kMaxPrefabDepth = 16;
// Objects nested deeper than this are refused: each level is a few stack frames, and no level or prefab
// comes near it.
constexpr int kMaxNodeDepth = 256;

// Turns one document into objects. A prefab inside it gets a Builder and ReadContext of its own,
// but receives copies of the prefab chain and the depth, so both limits hold across documents. Its
// methods report failure by returning null or false with the message in the context, and do not
// remove the objects made so far.
class Builder {
public:
    Builder(ReadContext& ctx, detail::WorldAccess& world) : ctx_(ctx), world_(world) {}

    GameObject* Node(const Json& node, Transform* parent) {
        if (!node.is_object()) {
            ctx_.Fail("expected an object node");
            return nullptr;
        }
        // The outermost node is read at depth 0, so 256 levels pass and the next one fails. A
        // prefab instance uses two levels: one for the node that names the prefab and one for the
        // prefab's own root.
        if (depth_ >= kMaxNodeDepth) {
            ctx_.Fail("objects nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
            return nullptr;
        }
        // Lowers the depth again on every return path, so siblings are all counted from the same
        // level.
        struct Deeper {
            int& depth;
            explicit Deeper(int& d) : depth(++d) {}
            ~Deeper() { --depth; }
        } deeper(depth_);
        if (node.contains("prefab")) return Instance(node, parent);
        GameObject* object = world_.NewObject("GameObject");
        Link(object, parent);
        bool isRoot = ctx_.CurrentRoot() == nullptr;
        // The first object made in this context becomes its root. It is recorded before any field
        // is read, because a failure below returns null and BuildTree can then reach the
        // half-built tree only through the context.
        if (isRoot) ctx_.SetCurrentRoot(object);
        if (!Header(node, object, {"name", "tag", "layer", "active", "transform", "components", "children"}))
            return nullptr;
        if (node.contains("components") && !Components(node["components"], object)) return nullptr;
        if (node.contains("children") && !Children(node["children"], object)) return nullptr;
        return object;
    }

private:
    static void Link(GameObject* object, Transform* parent) {
        if (parent) object->GetTransform().SetParent(parent, false);
    }

    // Reads the keys that nodes, prefab instances and object overrides have in common; each caller
    // passes the keys it permits. An absent key leaves the object's value alone, which is what
    // lets an override change just the values it names.
    bool Header(const Json& node, GameObject* object, std::initializer_list<const char*> allowed) {
        // All keys are checked before any is applied, so a misspelled one fails while the object
        // is still unchanged by this call.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
                ReadContext::Scope s(ctx_, it.key());
                return ctx_.Fail("unknown key \"" + it.key() + "\"");
            }
        if (node.contains("name")) {
            ReadContext::Scope s(ctx_, "name");
            std::string name;
            if (!FieldCodec<std::string>::Read(node["name"], name, ctx_)) return false;
            object->SetName(name);
        }
        if (node.contains("tag")) {
            ReadContext::Scope s(ctx_, "tag");
            std::string tag;
            if (!FieldCodec<std::string>::Read(node["tag"], tag, ctx_)) return false;
            object->SetTag(tag);
        }
        if (node.contains("layer")) {
            ReadContext::Scope s(ctx_, "layer");
            const Json& v = node["layer"];
            int layer = -1;
            // Starting from -1, a value of another kind, such as 2.5 or true, falls through to the
            // error. The range is tested on the wide type before narrowing: 4294967296 is refused
            // instead of turning into layer 0.
            if (v.is_string())
                layer = LayerMask::NameToLayer(v.get<std::string>());
            else if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31 &&
                     (!v.is_number_unsigned() || v.get<unsigned long long>() <= 31))
                layer = v.get<int>();
            if (layer < 0 || layer > 31) return ctx_.Fail("unknown layer " + v.dump());
            object->SetLayer(layer);
        }
        if (node.contains("active")) {
            ReadContext::Scope s(ctx_, "active");
            bool active = true;
            if (!FieldCodec<bool>::Read(node["active"], active, ctx_)) return false;
            object->SetActive(active);
        }
        if (node.contains("transform")) {
            ReadContext::Scope s(ctx_, "transform");
            const Json& t = node["transform"];
            if (!t.is_object()) return ctx_.Fail("expected an object");
            Transform& tr = object->GetTransform();
            // Starts from the current values and writes them back after the loop. A transform with
            // only "position" keeps its rotation and scale, and an error in any key leaves the
            // whole transform as it was.
            Vec3 position = tr.LocalPosition(), scale = tr.LocalScale();
            float rotation = tr.LocalRotation();
            for (auto it = t.begin(); it != t.end(); ++it) {
                ReadContext::Scope f(ctx_, it.key());
                bool ok = it.key() == "position"   ? FieldCodec<Vec3>::Read(it.value(), position, ctx_)
                          : it.key() == "rotation" ? FieldCodec<float>::Read(it.value(), rotation, ctx_)
                          : it.key() == "scale"    ? ReadScale(it.value(), scale)
                                                   : ctx_.Fail("unknown key \"" + it.key() + "\"");
                if (!ok) return false;
            }
            tr.SetLocalPosition(position);
            tr.SetLocalRotation(rotation);
            tr.SetLocalScale(scale);
        }
        return true;
    }

    // Accepts a single number as a uniform scale, so 2 becomes (2, 2, 2), as well as a vector.
    bool ReadScale(const Json& v, Vec3& scale) {
        if (v.is_number()) {
            float s = 1;
            if (!FieldCodec<float>::Read(v, s, ctx_)) return false;
            scale = {s, s, s};
            return true;
        }
        Vec3 s{1, 1, 1};
        if (!FieldCodec<Vec3>::Read(v, s, ctx_)) return false;
        // A flat scale must not squash depth: [2, 3] becomes (2, 3, 1), whatever the vector codec
        // gives for the absent z.
        if (v.is_array() && v.size() == 2) s.z = 1;
        scale = s;
        return true;
    }

    // Adds the listed components in order, which is also the order Components() returns. The first
    // bad entry ends the read.
    bool Components(const Json& list, GameObject* object) {
        ReadContext::Scope s(ctx_, "components");
        if (!list.is_array()) return ctx_.Fail("expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope item(ctx_, std::to_string(i));
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return ctx_.Fail("a component needs a \"type\" name");
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = Registry::Find(typeName);
            if (!type) {
                ReadContext::Scope t(ctx_, "type");
                return ctx_.Fail("unknown component type \"" + typeName + "\"");
            }
            // The component is on its object before its fields are read. While the object is
            // unattached, AddComponentInstance does not call Awake, so Awake does not run on
            // half-read fields.
            Component* component = object->AddComponentInstance(type->create(), type->idleHooks);
            if (c.contains("enabled")) {
                ReadContext::Scope e(ctx_, "enabled");
                bool enabled = true;
                if (!FieldCodec<bool>::Read(c["enabled"], enabled, ctx_)) return false;
                component->SetEnabled(enabled);
            }
            // "type" and "enabled" belong to the entry itself and not to the component's fields,
            // so they are passed along as extra permitted keys.
            if (!ReadFields(*type->fields, type->self(component), c, ctx_, {"type", "enabled"})) return false;
        }
        return true;
    }

    bool Children(const Json& list, GameObject* object) {
        ReadContext::Scope s(ctx_, "children");
        if (!list.is_array()) return ctx_.Fail("expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope item(ctx_, std::to_string(i));
            if (!Node(list[i], &object->GetTransform())) return false;
        }
        return true;
    }

    // Builds the prefab's document first and then applies this node's keys on top, so the node
    // wins: a prefab root named "Crate" under a node with the name "Box" ends up as "Box".
    // Overrides are applied before the extra children are added, so their paths are looked up
    // among the prefab's own objects.
    GameObject* Instance(const Json& node, Transform* parent) {
        std::string path;
        {
            ReadContext::Scope s(ctx_, "prefab");
            if (!FieldCodec<std::string>::Read(node["prefab"], path, ctx_)) return nullptr;
            // The stack holds only the prefabs being built right now. Two siblings may use the
            // same prefab, but A containing B containing A is stopped when A comes up again.
            if (std::find(stack_.begin(), stack_.end(), path) != stack_.end() ||
                stack_.size() >= kMaxPrefabDepth) {
                ctx_.Fail("prefab \"" + path + "\" includes itself");
                return nullptr;
            }
        }
        auto prefab = Resources::TryLoad(path, typeid(Prefab));
        if (!prefab) {
            ReadContext::Scope s(ctx_, "prefab");
            ctx_.Fail("prefab \"" + path + "\" is missing or not valid JSON");
            return nullptr;
        }
        // The nested document reads with its own file name and root, so its errors and references
        // speak of it; its pending references join ours.
        ReadContext nested(prefab->File());
        nested.externals = ctx_.externals;
        stack_.push_back(path);
        Builder inner(nested, world_);
        inner.stack_ = stack_;
        inner.depth_ = depth_;
        // The cast relies on TryLoad having been asked for the Prefab type above.
        GameObject* object = inner.Node(static_cast<Prefab&>(*prefab).document, parent);
        stack_.pop_back();
        for (auto& ref : nested.Pending())
            ctx_.Defer(std::move(ref));
        // The nested message already names its own file and place; wrapping it adds where the
        // outer document used the prefab.
        if (!nested.Ok()) {
            ctx_.Fail("in prefab \"" + path + "\": " + nested.Error());
            return nullptr;
        }
        // Without a root so far, this instance is the outermost node of its document. It has to be
        // recorded before the steps below, which return null on failure although the object
        // exists.
        GameObject* savedRoot = ctx_.CurrentRoot();
        if (!savedRoot) ctx_.SetCurrentRoot(object);
        if (!Header(node, object,
                    {"prefab", "name", "tag", "layer", "active", "transform", "overrides", "children"}))
            return nullptr;
        if (node.contains("overrides") && !Overrides(node["overrides"], object)) return nullptr;
        if (node.contains("children") && !Children(node["children"], object)) return nullptr;
        return object;
    }

    // Each entry picks an object by its path from the instance root. Without "component" it
    // changes that object's header values; with it, it changes the enabled flag and fields of one
    // component there. Entries apply in order, so a later one wins over an earlier one for the
    // same value.
    bool Overrides(const Json& list, GameObject* instance) {
        ReadContext::Scope s(ctx_, "overrides");
        if (!list.is_array()) return ctx_.Fail("expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope item(ctx_, std::to_string(i));
            const Json& o = list[i];
            if (!o.is_object()) return ctx_.Fail("expected an object");
            std::string path;
            if (o.contains("path")) {
                ReadContext::Scope p(ctx_, "path");
                if (!FieldCodec<std::string>::Read(o["path"], path, ctx_)) return false;
            }
            Transform* target = instance->GetTransform().Find(path);
            if (!target) {
                ReadContext::Scope p(ctx_, "path");
                return ctx_.Fail("no object \"" + path + "\" in the prefab instance");
            }
            if (!o.contains("component")) {
                if (!Header(o, target->GetGameObject(),
                            {"path", "name", "tag", "layer", "active", "transform"}))
                    return false;
                continue;
            }
            std::string typeName;
            {
                ReadContext::Scope c(ctx_, "component");
                if (!FieldCodec<std::string>::Read(o["component"], typeName, ctx_)) return false;
            }
            const ComponentType* type = Registry::Find(typeName);
            Component* component = nullptr;
            // Takes the first component with that type name, so with two of one type on the object
            // the entry changes the earlier one. An unregistered type name is never searched for
            // and ends in the same error.
            if (type)
                for (const auto& c : target->GetGameObject()->Components())
                    if (c->TypeName() == typeName) {
                        component = c.get();
                        break;
                    }
            if (!component) {
                ReadContext::Scope c(ctx_, "component");
                return ctx_.Fail("no component \"" + typeName + "\" on \"" + path + "\"");
            }
            if (o.contains("enabled")) {
                ReadContext::Scope e(ctx_, "enabled");
                bool enabled = true;
                if (!FieldCodec<bool>::Read(o["enabled"], enabled, ctx_)) return false;
                component->SetEnabled(enabled);
            }
            if (o.contains("fields")) {
                ReadContext::Scope f(ctx_, "fields");
                if (!o["fields"].is_object()) return ctx_.Fail("expected an object");
                if (!ReadFields(*type->fields, type->self(component), o["fields"], ctx_)) return false;
            }
        }
        return true;
    }

    ReadContext& ctx_;
    detail::WorldAccess& world_;
    std::vector<std::string> stack_;
    int depth_ = 0; // objects being read, from the outermost document's root
};

// Runs once the whole tree exists, because a reference may name an object that is read after the
// one holding it. Each path is looked up from the root stored with the reference, and the first
// failure stops the loop.
bool ResolveReferences(ReadContext& ctx) {
    for (auto& ref : ctx.Pending()) {
        if (!ctx.Ok()) return false;
        Transform* found = ref.root ? ref.root->GetTransform().Find(ref.path) : nullptr;
        if (!found) return ctx.FailAt(ref.pointer, "reference \"" + ref.path + "\" does not resolve");
        std::string saved = ctx.Pointer();
        // assign reports into a separate context, so its message can be reworded to point at the
        // place of the reference.
        ReadContext probe(ctx.File());
        if (!ref.assign(found->GetGameObject(), probe)) {
            std::string message = probe.Error();
            // Keeps only the text after the last ": ", so "x: wrong type" becomes "wrong type" and
            // FailAt adds the proper location. A message without that separator is used whole.
            auto colon = message.rfind(": ");
            return ctx.FailAt(ref.pointer, colon == std::string::npos ? message : message.substr(colon + 2));
        }
    }
    return ctx.Ok();
}

// Sets world values, so a position given together with a parent is still a world position. The
// parent was linked while the tree was built, and values left unset in the definition keep what
// the document gave.
void ApplyPose(GameObject* root, const InstantiateDef& def) {
    Transform& t = root->GetTransform();
    if (def.position) t.SetPosition(*def.position);
    if (def.rotation) t.SetRotation(*def.rotation);
}

// Writes an object and, by recursion, its children with the keys that Builder::Node reads. The
// result is plain: a former prefab instance is written out as ordinary objects with all their
// values.
Json WriteNode(const GameObject& object, WriteContext& ctx) {
    const Transform& t = object.GetTransform();
    Json node{{"name", object.Name()},
              {"tag", object.Tag()},
              {"layer", object.Layer()},
              {"active", object.ActiveSelf()},
              {"transform",
               {{"position", FieldCodec<Vec3>::Write(t.LocalPosition(), ctx)},
                {"rotation", t.LocalRotation()},
                {"scale", FieldCodec<Vec3>::Write(t.LocalScale(), ctx)}}}};
    Json components = Json::array();
    for (const auto& c : object.Components()) {
        if (!c->IsAlive()) continue;
        const ComponentType* type = Registry::Find(typeid(*c));
        // The reader makes components by registered name, so a type without a registration could
        // not be built again and is left out.
        if (!type) continue;
        Json entry = WriteFields(*type->fields, type->self(c.get()), ctx);
        // Set after the fields, so these two keys hold the entry's own values even if a field has
        // the same name.
        entry["type"] = type->name;
        entry["enabled"] = c->Enabled();
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.Children())
        if (child->GetGameObject()->IsAlive()) children.push_back(WriteNode(*child->GetGameObject(), ctx));
    node["children"] = std::move(children);
    return node;
}

} // namespace

namespace detail {

GameObject* BuildTree(const Json& node, const std::string& file, Transform* parent,
                      const std::vector<Object*>* externals) {
    detail::WorldAccess world;
    ReadContext ctx(file);
    ctx.externals = externals;
    Builder builder(ctx, world);
    GameObject* root = builder.Node(node, parent);
    // References are tried only after a clean read; otherwise a second error could arise from
    // objects that were never built.
    if (ctx.Ok()) ResolveReferences(ctx);
    if (!ctx.Ok()) {
        // The context's root comes first because Node returns null on failure even when it has
        // made objects. The returned root is the fallback when the context has none.
        if (ctx.CurrentRoot())
            world.DiscardDetached(ctx.CurrentRoot());
        else if (root)
            world.DiscardDetached(root);
        Log::Error(ctx.Error());
        return nullptr;
    }
    return root;
}

// Finds the counterpart of a component in a copied tree: the owner's path leads to the matching
// object, and the component's place among the registered ones picks the component. Returns null
// when the owner lies outside the original tree or the path is not found in the copy.
Component* MatchingComponent(const GameObject& originalRoot, const Component& original,
                             GameObject& copyRoot) {
    const GameObject* owner = original.GetGameObject();
    bool inside = false;
    std::string path = PathFromRoot(&originalRoot, owner, inside);
    Transform* target = copyRoot.GetTransform().Find(path);
    if (!inside || !target) return nullptr;
    int index = 0;
    for (const auto& c : owner->Components()) {
        if (c.get() == &original) break;
        // Unregistered types are not counted, since WriteNode leaves them out of a copy. With a
        // registered A, an unregistered X and a registered B, B has index 1.
        if (Registry::Find(typeid(*c))) ++index;
    }
    for (const auto& c : target->GetGameObject()->Components())
        if (Registry::Find(typeid(*c)) && index-- == 0) return c.get();
    return nullptr;
}

const GameObject& ObjectOfComponent(const Component& c) {
    return *c.GetGameObject();
}

} // namespace detail

// The order matters: the tree is complete, its references are resolved and its pose is set before
// Attach hands it to the world, so whatever runs on attachment sees the final state.
GameObject* InstantiateDocument(const Json& node, const std::string& file, const InstantiateDef& def) {
    GameObject* root = detail::BuildTree(node, file, def.parent);
    if (!root) return nullptr;
    ApplyPose(root, def);
    detail::WorldAccess().Attach(root, def.parent);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const InstantiateDef& def) {
    // The name serves error messages; a prefab without a file name is reported by its resource
    // path.
    return InstantiateDocument(prefab.document, prefab.File().empty() ? prefab.Path() : prefab.File(), def);
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, float rotation, Transform* parent) {
    InstantiateDef def;
    def.parent = parent;
    def.position = position;
    def.rotation = rotation;
    return Instantiate(prefab, def);
}

// Copies by writing the original to JSON and reading it back, so the copy holds what the
// registered fields and header keys carry. Other member values in a component start as its factory
// leaves them.
GameObject* Instantiate(const GameObject& original, const InstantiateDef& def) {
    std::vector<Object*> externals;
    WriteContext wctx{&original, &externals};
    Json node = WriteNode(original, wctx);
    // The text in the file argument stands where a file name would in an error message, so a
    // failed copy names its original.
    GameObject* root = detail::BuildTree(node, "copy of '" + original.Name() + "'", def.parent, &externals);
    if (!root) return nullptr;
    // The suffix is added each time: a copy of "Crate(Clone)" is named "Crate(Clone)(Clone)".
    root->SetName(original.Name() + "(Clone)");
    // Under a parent the copy keeps the original's local pose instead. If only a rotation is
    // given, the world pose is taken first and ApplyPose then replaces its rotation.
    if (!def.parent && !def.position) {
        // A copy without a parent appears where the original is: it takes the original's world pose.
        root->GetTransform().SetLocalPosition(original.GetTransform().Position());
        root->GetTransform().SetLocalRotation(original.GetTransform().Rotation());
        root->GetTransform().SetLocalScale(original.GetTransform().LossyScale());
    }
    ApplyPose(root, def);
    detail::WorldAccess().Attach(root, def.parent);
    return root;
}

GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation, Transform* parent) {
    InstantiateDef def;
    def.parent = parent;
    def.position = position;
    def.rotation = rotation;
    return Instantiate(original, def);
}

Json SerializeTree(const GameObject& root) {
    // Unlike a copy, this passes no list for external objects, because the caller gets only the
    // JSON.
    WriteContext ctx{&root, nullptr};
    return WriteNode(root, ctx);
}

} // namespace engine
