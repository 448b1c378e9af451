#pragma once
// A player's level as one file to share: a single JSON document that holds everything needed to play and
// judge it, so a level can travel by itself and be read back without any other file.
//
//   {"format": 1, "name": "Over the top",
//    "level": { ...the level document, as Levels/MapN/LevelK.json is... },
//    "solution": [ {"frame": 5, "stroke": [[x, y], ...], "space": "world", "framesPerPoint": 2}, ... ],
//    "fail": [ ...the lines of a script that loses... ],
//    "ideas": {"idea": "bomb", "role": "uses", "orderMatters": false}}      (optional)
//
// A file comes from anywhere, so the reader trusts nothing: it refuses a file over kMaxLevelFileBytes, text
// that is not UTF-8, nesting deeper than kMaxLevelFileNesting, more than kMaxLevelPieces objects, a format
// newer than kLevelFileFormat, scripts that draw another stroke count than the level takes, and any missing
// or damaged field, with a message that names the field and the reason
// ("solution[2].stroke: expected a list of points"). Reading never touches a saved file.

#include "engine/core/fields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::editor {

/// The format this build writes and the newest it reads.
inline constexpr int kLevelFileFormat = 1;
/// Files larger than this are refused unread (a shipped level with its scripts is a few tens of KB).
inline constexpr std::size_t kMaxLevelFileBytes = 1024 * 1024;
/// Arrays and objects nested deeper than this are refused (shipped levels nest about a dozen deep).
inline constexpr int kMaxLevelFileNesting = 64;
/// A level holds at most this many objects, nested ones included (shipped levels hold a few dozen).
inline constexpr int kMaxLevelPieces = 2000;
/// What a level may ask of whoever plays or judges it, so a file cannot make a check run for hours: the
/// countdown, the strokes (the checker plays every order of them), the ink, the hives, the bees the level
/// names and the points of one scripted stroke (shipped levels stay well inside every one).
inline constexpr int kMaxLevelSeconds = 60;
inline constexpr int kMaxLevelStrokes = 4;
inline constexpr double kMaxLevelInk = 100;
inline constexpr int kMaxLevelHives = 10;
inline constexpr int kMaxLevelBees = 300;
inline constexpr std::size_t kMaxStrokePoints = 500;
inline constexpr std::size_t kMaxScriptLines = 100;
/// A level's name is at most this many bytes.
inline constexpr std::size_t kMaxLevelNameBytes = 80;

/// One exported level.
struct LevelFile {
    int format = kLevelFileFormat;
    std::string name;                   // what the player called it
    engine::Json level;                 // the level document
    std::vector<engine::Json> solution; // script lines that win
    std::vector<engine::Json> fail;     // script lines that lose
    std::optional<engine::Json> ideas;  // the level's Ideas.json entry, when it names one

    bool operator==(const LevelFile&) const = default;
};

/// What a file is read for: a shared level must be whole; a draft being made may lack its scripts so far.
enum class LevelFileUse { Shared, Draft };

/// Reads an exported level; nullopt with `error` ("field: reason") when the file is refused.
std::optional<LevelFile> ReadLevelFile(std::string_view text, std::string& error,
                                       LevelFileUse use = LevelFileUse::Shared);

/// The file's text: the same level always gives the same bytes (keys sorted, one indentation).
std::string WriteLevelFile(const LevelFile& file);

/// The first prefab the level document names that no asset root holds, as "level.children[3].prefab: no
/// such prefab \"Items/Nope\"", or "" when every one is there.
std::string MissingPrefab(const engine::Json& level);

/// A script's lines as JSON Lines text, one line each, as the script files hold them.
std::string ScriptText(const std::vector<engine::Json>& lines);

/// A script file's lines (blank lines skipped); nullopt with `error` ("line 3: ...") when one is not JSON.
std::optional<std::vector<engine::Json>> ScriptLines(std::string_view text, std::string& error);

} // namespace game::editor
