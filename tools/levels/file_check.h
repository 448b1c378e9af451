#pragma once
// Judging one exported level file (game/editor/level_file.h) with every rule a shipped level keeps: the
// file's level, scripts and idea are written into a scratch asset root laid over the others, in the place
// of one catalogue level, so the worker plays it exactly as it plays a shipped level and assets/ is never
// touched. The catalogue-wide rules (a hazard deciding three levels, the ideas' pacing) need a whole
// catalogue and do not apply to one level.

#include "game/editor/user_levels.h"
#include "tools/levels/attempt.h"
#include "tools/levels/verdict.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace levels {

/// The catalogue level a file stands in for: the first level every rule judges.
inline constexpr int kFileLevel = kFirstJudgedLevel;

/// How far a check has come: levels judged of those asked for, attempts played of those planned.
struct CheckProgress {
    int levelsDone = 0;
    int levelsTotal = 1;
    int attemptsDone = 0;
    int attemptsTotal = 1;
};

/// Told of the progress at least once a second while a check runs, from a thread of its own.
using ProgressFn = std::function<void(const CheckProgress&)>;

/// A file's files laid over the assets while it lives: its level at `levelPath` (a catalogue level's
/// resource path), its scripts beside it and an Ideas.json that names only its idea.
class UnpackedLevel {
public:
    UnpackedLevel(const game::editor::LevelFile& file, const std::string& levelPath, int level,
                  const std::filesystem::path& folder);
    ~UnpackedLevel();
    UnpackedLevel(const UnpackedLevel&) = delete;
    UnpackedLevel& operator=(const UnpackedLevel&) = delete;

private:
    std::filesystem::path folder_;
    std::vector<std::string> roots_;
};

/// A level file's report (as a worker's, its "path" the file's name), judged in `session`; `progress`
/// (when set) hears of it at least once a second. `scratch` is an empty folder the check may use.
engine::Json JudgeFile(Session& session, const game::editor::LevelFile& file,
                       const std::filesystem::path& scratch, const ProgressFn& progress);

/// Catalogue level `level` as an exported file (named after its resource path), or nullopt with `error`.
std::optional<game::editor::LevelFile> ExportShipped(Session& session, int level, std::string& error);

/// The verdict the store keeps: whether every rule holds, and the player's lines for those that break.
game::editor::Verdict VerdictOf(const engine::Json& report);

/// The checker as the saved levels' judge (UserLevels::Import): JudgeFile in `session`, then VerdictOf.
game::editor::Judge FileJudge(Session& session, const std::filesystem::path& scratch,
                              ProgressFn progress = {});

} // namespace levels
