#pragma once
// Where level records go after LevelLog has logged them: the server event log, installed by the app;
// tests install a recorder. With none installed a record is only logged.

#include "game/progression/level_log.h"
#include "toolkit/installable.h"

namespace game::progression {

/// The receiver of level records.
class LevelLogSender : public toolkit::Installable<LevelLogSender> {
public:
    /// Sends one level record.
    virtual void Send(const LevelLogRecord& record) = 0;

protected:
    ~LevelLogSender() = default;
};

} // namespace game::progression
