#pragma once
// LogManager: makes the event log's records and sends them, and runs the event log's start-up: the
// event-log address (the report key in its query, masked in every log line), the user notice to the
// remote API, then the run's one remote-configuration fetch.

#include "services/messages.h"

#include <string>

namespace services {

/// The record factory of the server event log.
class LogManager {
public:
    /// Builds the event-log address, starts NetManager, sends the user notice and fetches the remote
    /// configuration.
    static void Start();
    /// An advertisement opportunity or request at a placement.
    static void LogAds(TQNetWork::AdsType type, const std::string& adWhere, int level);
    /// A level played to its end.
    static void LogLevel(int level, TQNetWork::LevelDifficulty difficulty, int duration,
                         TQNetWork::PassLevelStatus status, const std::string& where);
    /// A currency flow (kept for the protocol; the game sends none).
    static void LogResource(TQNetWork::FlowType flowType, TQNetWork::CurrencyType currency, int amount,
                            const std::string& where, int level);
    /// The first start after installation, once (stored int "logFirstOpenGame").
    static void LogFirstOpen();
    /// The user notice as the start-up sends it.
    static TQNetWork::CSNotifyUser MakeNotifyUser();
};

} // namespace services
