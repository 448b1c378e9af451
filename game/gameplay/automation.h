#pragma once
// The game's side of the automation interface. The runner (app/) owns the flags and calls these:
//
//   game::RegisterReportProviders();            // the gameplay keys of --report
//   --list-levels   game::ListLevels(std::cout) (makes the catalogue when no scene made it yet)
//   --level N       game::SetStartLevel(N)      before the GamePlay scene loads
//   --replay KIND   installs a game::AutomationHook (automation_hook.h); when it hears LevelSetUp it
//                   starts the script game::ReplayScriptFile(KIND)
//   --until STATE   compare game::CurrentGameStateName() with STATE after each frame
//   first scene     game::kFirstScene ("GamePlay" until the menu exists)

#include <optional>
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
/// The level the next GamePlay scene starts at (applied once, after the catalogue is initialised).
void SetStartLevel(int level);
/// The pending start level, consumed.
std::optional<int> TakeStartLevel();
/// Makes `level` current, unlocking up to it first (a run told to play level N plays it).
bool SelectLevelForAutomation(int level);
/// True once SelectLevelForAutomation was given a level the catalogue does not have.
bool StartLevelRefused();
/// The file of the current level's "<level>.solution.jsonl" or "<level>.fail.jsonl"; "" when missing.
std::string ReplayScriptFile(const std::string& kind);
/// "NONE", "SETUP", "PLAY", "WIN" or "LOSE" ("NONE" outside the GamePlay scene).
std::string CurrentGameStateName();

} // namespace game
