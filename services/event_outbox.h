#pragma once
// EventOutbox: the records on their way to the event log and the remote API. A record enters the outbox
// in the store (on disk with the frame's store commit, so a crash does not lose it) with an idempotency
// key made for it, and
// leaves only when the server answers 2xx; any other status, a failure or no network keeps it, and it is
// sent again, with the same key, at the next contact: the next record, the next reply that got through,
// the next start. At quit the outbox drains for at most one second. It holds at most 500 records and
// none older than 7 days; the oldest go first, with one line.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// One record waiting to be sent.
struct OutboxRecord {
    std::string idempotencyKey; // UUID v4, lower case; the same on every try
    std::string url;            // empty: the event log (its address, report key included, is never stored)
    bool requireKey = false;    // the access key goes along (the remote API)
    std::int64_t createdMs = 0; // UTC milliseconds
    std::string body;
};

/// The outbox of the event log and the remote API; one per process.
class EventOutbox {
public:
    /// Records kept at most; a new one past it drops the oldest.
    static constexpr std::size_t kMaxRecords = 500;
    /// Age after which a record is dropped unsent.
    static constexpr std::chrono::hours kMaxAge{24 * 7};
    /// Posts in flight at once while draining.
    static constexpr std::size_t kMaxInFlight = 4;
    /// How long the quit waits for the outbox to drain.
    static constexpr std::chrono::milliseconds kQuitDrain{1000};
    /// Store key of the outbox.
    static inline const std::string kStoreKey = "sc_event_outbox";
    /// Header that carries a record's idempotency key.
    static constexpr std::string_view kKeyHeader = "Idempotency-Key";

    /// The process's outbox, read from the store on first use.
    static EventOutbox& Instance();

    /// Keeps a record for `url` (empty: the event log), stores it and tries to send what waits.
    void Add(std::string body, std::string url = {}, bool requireKey = false);
    /// Sends what waits and is not in flight, a few at a time (nothing while offline).
    void Drain();
    /// Drains for at most kQuitDrain, polling the network itself, then stores what is left.
    void DrainAtQuit();
    /// The records waiting, oldest first.
    const std::vector<OutboxRecord>& Records() const { return records_; }
    /// Number of posts in flight.
    std::size_t InFlight() const { return inFlight_.size(); }
    /// Forgets the outbox in memory; the next Instance() reads the store again (tests, restarts).
    static void Forget();

    /// A new random UUID (version 4) in its 36-character lower-case form.
    static std::string NewIdempotencyKey();

private:
    void Load();
    void Trim();
    void Store(bool flush);
    void Finished(const std::string& idempotencyKey, bool delivered);

    std::vector<OutboxRecord> records_;
    std::vector<std::string> inFlight_; // idempotency keys
    std::uint64_t generation_ = 0;      // replies from before a Forget are ignored
};

} // namespace services
