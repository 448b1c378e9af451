/*
 * Writes each level record to the engine log first and then hands it to the current sender when
 * there is one, so the log line appears whether or not a sender is installed.
 */
#include "game/progression/level_log.h"

#include "engine/core/log.h"
#include "game/progression/level_log_sender.h"

namespace game::progression {

void LevelLog::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                        const std::string& where) {
    LevelLogRecord record{level, difficulty, duration, status, where};
    engine::Log::Info("level log: level ", level, " duration ", duration, " status ",
                      static_cast<int>(status), " where ", where);
    if (game::progression::LevelLogSender* sender = game::progression::LevelLogSender::Current())
        sender->Send(record);
}

} // namespace game::progression
