/*
 * Turns a level's JSON file into answers about its hazards and hints, and reads script files into
 * strokes. Load finds the file under the asset roots and keeps the parsed document in doc_, which
 * the const queries walk without changing it. The hazard queries rest on CollectTypes, which opens
 * prefab files from disk on each call, so the roots in force at that moment decide what they see.
 * The hint queries follow "$ref" paths from the document's root and open no prefab.
 */
#include "tools/levels/level_document.h"

#include "app/register_all.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace levels {
namespace {

std::optional<engine::Json> ReadJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, so an unreadable file
    // and bad JSON both end as nullopt.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// Component types of a document subtree, prefab references followed.
void CollectTypes(const engine::Json& object, std::set<std::string>& out, int depth) {
    // The depth counts prefab hops, not nesting: children pass it on unchanged. It ends the walk
    // when a prefab names itself, directly or through others.
    if (!object.is_object() || depth > 8) return;
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c.contains("type") && c["type"].is_string()) out.insert(c["type"].get<std::string>());
    if (object.contains("prefab") && object["prefab"].is_string()) {
        std::string file = ResolveResource(object["prefab"].get<std::string>(), ".json");
        // A prefab that cannot be found or parsed adds no types and raises no error.
        if (auto prefab = file.empty() ? std::nullopt : ReadJson(file)) CollectTypes(*prefab, out, depth + 1);
    }
    if (object.contains("children"))
        for (const auto& child : object["children"])
            CollectTypes(child, out, depth);
}

// The object at a "A/B/C" path below the root ("" is the root).
const engine::Json* Find(const engine::Json& root, const std::string& path) {
    const engine::Json* node = &root;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        // Empty parts are skipped, so "/A//B" finds the same object as "A/B".
        if (name.empty()) continue;
        const engine::Json* next = nullptr;
        if (node->contains("children"))
            for (const auto& child : (*node)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

const engine::Json* Component(const engine::Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

engine::Vec2 Point(const engine::Json& p) {
    // A missing coordinate counts as 0: [3] becomes (3, 0).
    return {p.size() > 0 ? p[0].get<float>() : 0.0f, p.size() > 1 ? p[1].get<float>() : 0.0f};
}

} // namespace

std::vector<std::string> HazardTypes() {
    // Registering is idempotent; it makes sure the list is never read from an empty registry.
    app::RegisterAllComponents();
    return engine::Registry::NamesWith(&engine::ComponentTraits::hazard);
}

std::string ResolveResource(const std::string& resourcePath, const std::string& extension) {
    // The first root that holds the file wins. JudgeLevel relies on this when it puts its overlay
    // folder ahead of the normal roots to play a patched level.
    for (const std::string& root : engine::Resources::Roots()) {
        std::filesystem::path file = std::filesystem::path(root) / (resourcePath + extension);
        if (std::filesystem::exists(file)) return file.string();
    }
    return "";
}

std::optional<LevelDocument> LevelDocument::Load(const std::string& resourcePath, std::string& error) {
    std::string file = ResolveResource(resourcePath, ".json");
    if (file.empty()) {
        error = resourcePath + ": no such level document";
        return std::nullopt;
    }
    auto doc = ReadJson(file);
    if (!doc) {
        error = file + ": not a JSON document";
        return std::nullopt;
    }
    LevelDocument level;
    level.doc_ = std::move(*doc);
    return level;
}

// Children at every level count too, so a group has the types of everything inside it.
std::set<std::string> LevelDocument::TypesOf(const engine::Json& object) const {
    std::set<std::string> types;
    CollectTypes(object, types, 0);
    return types;
}

std::set<std::string> LevelDocument::Hazards() const {
    std::set<std::string> present, types = TypesOf(doc_);
    // The registry decides what is a hazard. The result is a set, so it comes out sorted by name,
    // not in registration order.
    for (const std::string& type : HazardTypes())
        if (types.count(type)) present.insert(type);
    return present;
}

engine::Json LevelDocument::Without(const std::string& type) const {
    engine::Json copy = doc_;
    std::function<void(engine::Json&)> prune = [&](engine::Json& object) {
        if (!object.contains("children")) return;
        engine::Json kept = engine::Json::array();
        for (auto& child : object["children"]) {
            // The test covers the child's whole subtree: a group that holds the type anywhere
            // inside is dropped together with its other contents.
            if (TypesOf(child).count(type)) continue;
            prune(child);
            kept.push_back(child);
        }
        object["children"] = kept;
    };
    prune(copy);
    return copy;
}

std::optional<Polyline> LevelDocument::HintPath() const {
    std::vector<Polyline> paths = HintPaths();
    if (paths.empty()) return std::nullopt;
    return paths.front();
}

std::vector<Polyline> LevelDocument::HintPaths() const {
    const engine::Json* hintLevel = nullptr;
    std::function<void(const engine::Json&)> search = [&](const engine::Json& object) {
        // Stops the walk once a HintLevel is found, so the first one wins, parents before their
        // children. The pointer refers into doc_ and stays valid because nothing here modifies it.
        if (hintLevel) return;
        if (const engine::Json* c = Component(object, "HintLevel")) hintLevel = c;
        if (object.contains("children"))
            for (const auto& child : object["children"])
                search(child);
    };
    search(doc_);
    std::vector<Polyline> lines;
    if (!hintLevel || !hintLevel->contains("hintObjects")) return lines;
    for (const auto& entry : (*hintLevel)["hintObjects"]) {
        // An entry without "$ref" gives the empty path, which Find resolves to the root.
        const engine::Json* hint = Find(doc_, entry.value("$ref", ""));
        const engine::Json* hintObject = hint ? Component(*hint, "HintObject") : nullptr;
        // Ends the list instead of skipping the entry, so a later path never takes an earlier
        // stroke's place: if the second of three hints is incomplete, only the first path is
        // returned.
        if (!hintObject || !hintObject->contains("pointer")) break;
        const engine::Json* pointer = Find(doc_, (*hintObject)["pointer"].value("$ref", ""));
        const engine::Json* path = pointer ? Component(*pointer, "PathTween") : nullptr;
        if (!path || !path->contains("waypoints")) break;
        Polyline line;
        // The pointer's own position opens the line: position (1, 2) with the single waypoint (3,
        // 4) gives a line of two points.
        if (pointer->contains("transform") && (*pointer)["transform"].contains("position"))
            line.push_back(Point((*pointer)["transform"]["position"]));
        for (const auto& p : (*path)["waypoints"])
            line.push_back(Point(p));
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Polyline> Strokes(const std::string& scriptFile) {
    std::vector<Polyline> strokes;
    std::ifstream in(scriptFile);
    std::string text;
    // A file that cannot be opened, such as the "" from ResolveResource, yields no lines and so no
    // strokes.
    while (std::getline(in, text)) {
        engine::Json line = engine::Json::parse(text, nullptr, false);
        // Blank lines, malformed lines and objects without "stroke" are passed over, so a stroke's
        // index counts stroke lines, not file lines.
        if (line.is_discarded() || !line.is_object() || !line.contains("stroke")) continue;
        Polyline stroke;
        for (const auto& p : line["stroke"])
            stroke.push_back(Point(p));
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

std::optional<Polyline> FirstStroke(const std::string& scriptFile) {
    std::vector<Polyline> strokes = Strokes(scriptFile);
    if (strokes.empty()) return std::nullopt;
    return strokes.front();
}

} // namespace levels
