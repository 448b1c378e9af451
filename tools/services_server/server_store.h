#pragma once
// The services server's storage: remote configuration overrides (for every player, "*", or one player),
// the event-log records, the user notices and the more-games list. One interface, two stores chosen by a
// database URL:
//
//   sqlite:PATH            one embedded file (the default: services.sqlite in the data directory)
//   postgresql://…         a PostgreSQL server over libpq, shared by any number of server instances
//
// Writes of records go through group commit: the records that arrive together share one transaction,
// and AddEvent/AddNotice return (or Submit calls back) only once theirs has committed. So a true return (and
// the 2xx the server answers with it) promises the record is in the database and survives a kill of the
// server. Records carrying an idempotency key are stored once per key; a repeat returns true and stores
// nothing. Nothing is cached between calls: what one instance writes, every instance reads on its next
// request.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services::server {

/// How a store opens.
struct StoreDef {
    std::string url; // "sqlite:PATH" or "postgresql://…"; empty: sqlite in dataDir
    std::filesystem::path dataDir;
    int keepDays = 90;   // events, notices and idempotency keys older than this are removed
    int maxBatch = 4096; // records in one group-commit transaction at most
};

/// One record to store: an event-log record (`kind` is its record name) or a user notice (`playerId`).
struct StoredRecord {
    bool notice = false;
    std::string kind;
    std::string playerId;
    std::int64_t clientTime = 0;
    std::string body;
    std::string idempotencyKey; // empty: stored every time
};

/// How group commit has fared: transactions committed and the records they carried.
struct CommitCounts {
    long long commits = 0;
    long long records = 0;
};

/// Outcome of an idempotent write.
enum class StoreResult { Stored, Duplicate, Failed };

/// The server's tables.
class ServerStore {
public:
    /// Player name of the overrides every player gets.
    static constexpr const char* kEveryone = "*";
    /// The schema version this binary writes and understands.
    static constexpr int kSchemaVersion = 3;

    /// Opens the store the definition names, migrating its schema; nullptr and `error` set when it cannot be
    /// opened or is newer than this binary.
    static std::unique_ptr<ServerStore> Open(const StoreDef& def, std::string& error);
    /// Opens the default SQLite file in `dataDir`.
    static std::unique_ptr<ServerStore> Open(const std::filesystem::path& dataDir, std::string& error);
    virtual ~ServerStore() = default;

    /// Sets one override (value as JSON text); false with `error` set on failure.
    virtual bool SetOverride(const std::string& player, const std::string& key, const std::string& jsonValue,
                             std::string& error) = 0;
    /// Removes one override.
    virtual bool RemoveOverride(const std::string& player, const std::string& key, std::string& error) = 0;
    /// Every override of a player, key and JSON text; nullopt when the store cannot be read.
    virtual std::optional<std::vector<std::pair<std::string, std::string>>>
    Overrides(const std::string& player) = 0;
    /// Every player with overrides of their own.
    virtual std::vector<std::string> Players() = 0;
    /// Stores a record and waits for its commit.
    virtual StoreResult Add(StoredRecord record) = 0;
    /// Stores a record without waiting: `then` gets the outcome once its commit is decided, on a thread
    /// of the store (so it must be short), and is called exactly once.
    virtual void Submit(StoredRecord record, std::function<void(StoreResult)> then) = 0;
    /// Stores an event-log record of a kind; true once committed.
    bool AddEvent(const std::string& kind, long long clientTime, const std::string& body);
    /// Stores a user notice; true once committed.
    bool AddNotice(const std::string& playerId, const std::string& body);
    /// Number of stored event records (-1 when the store cannot be read).
    virtual long long EventCount() = 0;
    /// The more-games list set in the store, if any.
    virtual std::optional<std::string> MoreGamesList() = 0;
    /// Sets (or with nullopt removes) the more-games list.
    virtual bool SetMoreGamesList(const std::optional<std::string>& xml, std::string& error) = 0;
    /// Removes events, notices and idempotency keys received before `beforeMs`; the rows removed, -1 on
    /// failure.
    virtual long long Prune(std::int64_t beforeMs) = 0;
    /// The schema version the database is at.
    virtual int SchemaVersion() = 0;
    /// Group commit so far.
    virtual CommitCounts Commits() const = 0;
};

/// Milliseconds since the epoch.
std::int64_t NowMs();

} // namespace services::server
