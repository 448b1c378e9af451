#pragma once
// The level record of the server event log, as the gameplay flow and the progress store send it. A
// record goes to the installed game::progression::LevelLogSender; without one it is only logged.

#include <string>

namespace game::progression {

/// Difficulty named in a level record.
enum class LevelDifficulty : int { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
/// Outcome named in a level record.
enum class PassLevelStatus : int { None = 0, Fail = 1, Pass = 2, FailAfterPassed = 3, Repass = 4, Start = 5 };

/// One level record.
struct LevelLogRecord {
    int level = 0;
    LevelDifficulty difficulty = LevelDifficulty::Easy;
    int duration = 0;
    PassLevelStatus status = PassLevelStatus::None;
    std::string where;
};

/// The event-log entry points the game flow calls.
class LevelLog {
public:
    /// Sends a level record (pass or fail) to the event log.
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where);
};

} // namespace game::progression
