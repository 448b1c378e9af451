#include "game/progression/level_log.h"

#include "engine/core/log.h"

namespace game::progression {

namespace {

std::function<void(const LevelLogRecord&)>& Sender() {
    static std::function<void(const LevelLogRecord&)> sender;
    return sender;
}

} // namespace

void LevelLog::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                        const std::string& where) {
    LevelLogRecord record{level, difficulty, duration, status, where};
    engine::Log::Info("level log: level ", level, " duration ", duration, " status ",
                      static_cast<int>(status), " where ", where);
    if (Sender()) Sender()(record);
}

void LevelLog::SetLevelLogSender(std::function<void(const LevelLogRecord&)> sender) {
    Sender() = std::move(sender);
}

} // namespace game::progression
