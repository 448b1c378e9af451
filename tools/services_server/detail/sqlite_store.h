#pragma once
// The embedded store: one SQLite file in WAL mode. The committer thread owns the write connection;
// configuration and reads share a second one under a lock. synchronous=NORMAL: a committed transaction
// survives a crash or kill of the server (the OS holds it); only a power loss can take the last ones.

#include "tools/services_server/detail/group_commit.h"
#include "tools/services_server/server_store.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace services::server::detail {

/// Closes a connection.
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

/// ServerStore over one SQLite file.
class SqliteStore final : public ServerStore {
public:
    /// Opens (creating) `file` and migrates it; nullptr and `error` set on failure.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const StoreDef& def,
                                             std::string& error);
    SqliteStore(SqliteConnection writer, SqliteConnection reader, SqliteConnection checkpointer,
                const StoreDef& def);
    ~SqliteStore() override;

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
    bool WriteBatch(std::span<StoredRecord* const> records, std::span<StoreResult> results);
    bool Exec(const char* sql, std::initializer_list<std::string_view> texts, std::string* error);

    struct WriteStatements;
    void Checkpoints();

    SqliteConnection writer_;
    std::unique_ptr<WriteStatements> statements_; // the writer's, prepared once
    std::mutex readerMutex_;
    SqliteConnection reader_;
    int keepDays_;
    // Commits only append to the WAL; this thread copies it back into the database file, so no
    // commit waits for a checkpoint.
    SqliteConnection checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool stopping_ = false;
    std::thread checkpointThread_;
    std::unique_ptr<GroupCommitter> committer_; // last: its thread stops before the connections close
};

} // namespace services::server::detail
