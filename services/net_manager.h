#pragma once
// NetManager: the event log's sender and the remote configuration's fetcher. It keeps the event-log
// address and the platform, version and country every record carries; records made before Start carry
// the defaults ("PC", "1.0", "EN"). Every record goes through the outbox (services/event_outbox.h): it is
// stored until the server acknowledges it, and sent again, with the same idempotency key, until then.

#include "toolkit/event.h"

#include <string>

namespace TQNetWork {

class CSMessage;

/// The event-log and remote-configuration client.
class NetManager {
public:
    /// The single instance, made on first use.
    static NetManager& Instance();

    /// Raised after a fetched remote configuration has been applied.
    static inline Core::Event<> OnCallback;

    /// Keeps the event-log address and fills platform, version and country from the device.
    void Start(const std::string& url);
    /// Logs the record and hands it to the outbox, which posts it to the event log.
    void Send(const CSMessage& message);
    /// Fetches the remote configuration once.
    void LoadRemoteConfig(const std::string& keyValue = "");
    /// Applies a fetched reply (ignored when empty or without "data").
    void CallbackSuccess(const std::string& body);
    /// Keeps the current configuration after a failed fetch.
    void CallbackFail(const std::string& body);
    /// Back to the state before Start (tests).
    void Reset();

    std::string uri;
    std::string platform = "PC";
    std::string version = "1.0";
    std::string country = "EN";
};

} // namespace TQNetWork
