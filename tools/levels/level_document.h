#pragma once
// A level's authored document, read as data: which hazards it holds, a copy with one kind of hazard
// taken out, and the path its hint traces. Nothing here runs the game.

#include "engine/core/fields.h"
#include "tools/levels/battery.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace levels {

/// The hazard components a level can hold, by their document names: the types registered as hazards,
/// in the order they were registered.
std::vector<std::string> HazardTypes();

/// A level document and the prefab documents it names.
class LevelDocument {
public:
    /// Reads the level at a resource path ("Levels/Map1/Level3"); nullopt with `error` when it cannot.
    static std::optional<LevelDocument> Load(const std::string& resourcePath, std::string& error);
    /// The hazard types present anywhere in the level (prefabs included).
    std::set<std::string> Hazards() const;
    /// The document with every object that carries `type` (itself or through its prefab) removed.
    engine::Json Without(const std::string& type) const;
    /// The first hint stroke's path (pointer start, then its waypoints), or nullopt without a hint.
    std::optional<Polyline> HintPath() const;
    /// Every hint stroke's path, in the hint's order (empty without a hint).
    std::vector<Polyline> HintPaths() const;
    /// The component types of one object of the document and of the prefab it names.
    std::set<std::string> TypesOf(const engine::Json& object) const;
    /// The raw document.
    const engine::Json& Json() const { return doc_; }

private:
    engine::Json doc_;
};

/// The first stroke of a script file's "stroke" lines (world points), or nullopt.
std::optional<Polyline> FirstStroke(const std::string& scriptFile);

/// Every stroke of a script file's "stroke" lines, in order.
std::vector<Polyline> Strokes(const std::string& scriptFile);

/// The file a resource path resolves to under the asset roots, or "".
std::string ResolveResource(const std::string& resourcePath, const std::string& extension);

} // namespace levels
