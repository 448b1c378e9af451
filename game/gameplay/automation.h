#pragma once
// The game's side of the automation interface. The runner (app/) owns the flags and calls these:
//
//   game::RegisterReportProviders();            // the gameplay keys of --report
//   --list-levels   game::ListLevels(std::cout) (makes the catalogue when no scene made it yet)
//   --level N       game::SetStartLevel(N)      before the GamePlay scene loads (start_level.h); the
//                   level session takes N when it begins, and game::StartLevelRefused() tells whether
//                   the catalogue has it
//   --replay KIND   installs a game::AutomationHook (automation_hook.h); when it hears LevelSetUp it
//                   starts the script game::ReplayScriptFile(KIND)
//   --until STATE   compare game::CurrentGameStateName() with STATE after each frame
//   first scene     game::kFirstScene ("GamePlay" until the menu exists)

#include "game/gameplay/start_level.h"

#include <ostream>
#include <string>

namespace game {

/// The scene a run starts in when no --scene is given.
inline constexpr const char* kFirstScene = "GamePlay";

/// Adds the report keys gameState, levelCurrent, levelMax, starTotal, starLevel, timeLevel, timePlay,
/// strokesDrawn, inkUsed, dogsAlive, beesAlive (live bees
/// of the level) and panels (the class names of the panels showing) (the runner's platform layer reports the
/// stored keys as prefs).
void RegisterReportProviders();
/// Makes the persistent data manager from "Data/DataManager" when none exists; false when it cannot.
bool EnsureDataManager();
/// Prints the catalogue, one JSON object a line: level, map, mapName, folder, prefab, path.
bool ListLevels(std::ostream& out);
/// The file of the current level's "<level>.solution.jsonl" or "<level>.fail.jsonl"; "" when missing.
std::string ReplayScriptFile(const std::string& kind);
/// "NONE", "SETUP", "PLAY", "WIN" or "LOSE" ("NONE" outside the GamePlay scene).
std::string CurrentGameStateName();

} // namespace game
