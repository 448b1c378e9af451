#pragma once
// The shared store: PostgreSQL over libpq. Any number of server instances may use one database; none
// keeps state of its own. Each committer thread owns one connection and writes each batch as a single
// statement (one transaction); several committers run side by side, so one transaction's flush to disk
// overlaps the next. Configuration and reads borrow connections from a small pool.

#include "tools/services_server/detail/group_commit.h"
#include "tools/services_server/server_store.h"

#include <memory>
#include <mutex>
#include <vector>

struct pg_conn;

namespace services::server::detail {

/// Closes a connection.
struct PgCloser {
    void operator()(pg_conn* connection) const;
};
using PgConnection = std::unique_ptr<pg_conn, PgCloser>;

/// ServerStore over a PostgreSQL database.
class PostgresStore final : public ServerStore {
public:
    /// Connects to `url` and migrates the schema; nullptr and `error` set on failure.
    static std::unique_ptr<PostgresStore> Open(const std::string& url, const StoreDef& def,
                                               std::string& error);
    /// Committers (each with one of `writers`) writing batches side by side.
    static constexpr int kCommitters = 4;
    PostgresStore(std::string url, std::vector<PgConnection> writers, const StoreDef& def);
    ~PostgresStore() override;

    bool SetOverride(const std::string& player, const std::string& key, const std::string& jsonValue,
                     std::string& error) override;
    bool RemoveOverride(const std::string& player, const std::string& key, std::string& error) override;
    std::optional<std::vector<std::pair<std::string, std::string>>>
    Overrides(const std::string& player) override;
    std::vector<std::string> Players() override;
    StoreResult Add(StoredRecord record) override;
    void Submit(StoredRecord record, std::function<void(StoreResult)> then) override;
    long long EventCount() override;
    std::optional<std::string> MoreGamesList() override;
    bool SetMoreGamesList(const std::optional<std::string>& xml, std::string& error) override;
    long long Prune(std::int64_t beforeMs) override;
    int SchemaVersion() override;
    CommitCounts Commits() const override { return committer_->Counts(); }

private:
    class Lease;
    struct Writer {
        PgConnection connection;
        bool prepared = false;
    };
    bool WriteBatch(Writer& writer, std::span<StoredRecord* const> records, std::span<StoreResult> results);
    PgConnection Borrow(std::string& error);
    void Return(PgConnection connection);

    std::string url_;
    std::vector<std::unique_ptr<Writer>> writers_; // one per committer, used by its thread only
    std::mutex poolMutex_;
    std::vector<PgConnection> idle_;
    int keepDays_;
    std::unique_ptr<GroupCommitter> committer_; // last: its thread stops before the connections close
};

} // namespace services::server::detail
