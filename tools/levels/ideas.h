#pragma once
// The ideas the levels teach, use or combine, as each map's authoring script lists them in
// Levels/MapN/Ideas.json: {"levels": {"21": {"idea": "water", "role": "teaches", "orderMatters": false}}}
// (a set piece may name several ideas: "idea": ["water", "wind"]). The catalogue's rules on them:
//   each idea decides at least three levels: levels that name it and, where the idea names a hazard type
//   ("black hole" for ItemBlackHole, "bomb" for Bomb), where that hazard decides the level;
//   each idea is taught on exactly one level, the first that names it, and that level shows a tip (a level
//   that teaches may name ideas taught before it too: it teaches the new ones and builds on the others;
//   a level that teaches must bring at least one new idea);
//   from level 21 on, a new idea arrives at least every eight levels (no eight levels in a row teach none).

#include "engine/core/fields.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levels {

inline constexpr int kLevelsPerIdea = 3;
inline constexpr int kFirstIdeaPacedLevel = 21;
inline constexpr int kNewIdeaEvery = 8;

/// One level's entry: the ideas it names, its role ("teaches", "uses" or "combines") and whether the
/// order of its strokes is the point it teaches.
struct Idea {
    std::vector<std::string> names;
    std::string role = "uses";
    bool orderMatters = false;
};

/// The map folder of a level's resource path ("Levels/Map2/Level21" -> "Levels/Map2").
std::string MapFolderOf(const std::string& levelPath);

/// A map's ideas by level number; nullopt when the map has no Ideas.json (or, with `error` set, when it
/// cannot be read).
std::optional<std::map<int, Idea>> ReadIdeas(const std::string& mapFolder, std::string& error);

/// An entry as the worker reports it.
engine::Json IdeaJson(const Idea& idea);

/// The table's cell for a report's idea: "water+" teaches, "water*" combines, "water" uses, "" none.
std::string IdeaCell(const engine::Json& report);

/// True when a report's level document shows a tip (a tutorial panel) while the player draws.
bool HasTip(const engine::Json& levelDocument);

/// The catalogue-wide idea rules over every level's report (each with its "idea" and "tip" when it has
/// them, and its "hazards"); the broken rules.
std::vector<std::string> BrokenIdeaRules(const std::vector<engine::Json>& reports);

} // namespace levels
