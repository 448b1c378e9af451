#pragma once
// Keeps the level records the game sends while it lives, in place of the server event log.

#include "game/progression/level_log_sender.h"
#include "tests/support/installed_fake.h"

#include <vector>

namespace support {

/// Keeps every level record sent while it lives.
class LevelLogRecorder final : public InstalledFake<game::progression::LevelLogSender> {
public:
    void Send(const game::progression::LevelLogRecord& record) override { records.push_back(record); }
    std::vector<game::progression::LevelLogRecord> records;
};

} // namespace support
