#include "tools/services_server/detail/sqlite_store.h"

#include <pthread.h>
#include <sqlite3.h>

#include <array>

namespace services::server::detail {
namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Each entry takes the schema from the version before it to its own index + 1. Version 1 is the
// unversioned schema of earlier builds, so their files are adopted as they stand.
constexpr std::array<const char*, ServerStore::kSchemaVersion> kMigrations{
    R"(
CREATE TABLE IF NOT EXISTS remote_config (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                                          PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, kind TEXT NOT NULL,
                                   client_time INTEGER NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_notices (id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL,
                                         player_id TEXT NOT NULL, body TEXT NOT NULL);
)",
    R"(
CREATE INDEX events_received ON events (received_ms);
CREATE INDEX user_notices_received ON user_notices (received_ms);
CREATE TABLE request_keys (key TEXT PRIMARY KEY, received_ms INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX request_keys_received ON request_keys (received_ms);
CREATE TABLE documents (name TEXT PRIMARY KEY, body TEXT NOT NULL);
)",
    // Version 3 changed only the PostgreSQL indexes; SQLite's stay as they are.
    ""};

constexpr const char* kMoreGames = "more_games.xml";

Statement Prepare(sqlite3* db, const char* sql, std::string* error) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        return nullptr;
    }
    return Statement(raw);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool ExecScript(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

int ReadVersion(sqlite3* db) {
    Statement statement = Prepare(db, "SELECT MAX(version) FROM schema_version", nullptr);
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0)
                                                                    : 0;
}

bool Migrate(sqlite3* db, const std::string& file, std::string& error) {
    if (!ExecScript(db,
                    "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);",
                    error))
        return false;
    int version = ReadVersion(db);
    if (version > ServerStore::kSchemaVersion) {
        ExecScript(db, "ROLLBACK", error);
        error = file + " is at schema version " + std::to_string(version) + ", newer than this build's " +
                std::to_string(ServerStore::kSchemaVersion) + ": run a newer inkguard-services";
        return false;
    }
    for (int next = version; next < ServerStore::kSchemaVersion; ++next) {
        std::string step = std::string(kMigrations[static_cast<std::size_t>(next)]) +
                           "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                           std::to_string(next + 1) + ");";
        if (!ExecScript(db, step.c_str(), error)) {
            std::string why = error;
            ExecScript(db, "ROLLBACK", error);
            error = file + ": migrating to schema version " + std::to_string(next + 1) + " failed: " + why;
            return false;
        }
    }
    return ExecScript(db, "COMMIT", error);
}

SqliteConnection Connect(const std::string& file, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    SqliteConnection connection(db);
    sqlite3_busy_timeout(db, 5000);
    if (!ExecScript(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
        error = file + ": " + error;
        return nullptr;
    }
    return connection;
}

} // namespace

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, const StoreDef& def,
                                               std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return nullptr;
    }
    SqliteConnection writer = Connect(file.string(), error);
    if (!writer || !Migrate(writer.get(), file.string(), error)) return nullptr;
    SqliteConnection reader = Connect(file.string(), error);
    SqliteConnection checkpointer = reader ? Connect(file.string(), error) : nullptr;
    if (!reader || !checkpointer) return nullptr;
    return std::make_unique<SqliteStore>(std::move(writer), std::move(reader), std::move(checkpointer), def);
}

struct SqliteStore::WriteStatements {
    Statement key, event, notice;
};

SqliteStore::SqliteStore(SqliteConnection writer, SqliteConnection reader, SqliteConnection checkpointer,
                         const StoreDef& def)
    : writer_(std::move(writer)), statements_(std::make_unique<WriteStatements>()),
      reader_(std::move(reader)), keepDays_(def.keepDays), checkpointer_(std::move(checkpointer)) {
    sqlite3* db = writer_.get();
    statements_->key = Prepare(
        db, "INSERT INTO request_keys (key, received_ms) VALUES (?, ?) ON CONFLICT DO NOTHING", nullptr);
    statements_->event =
        Prepare(db, "INSERT INTO events (kind, body, received_ms, client_time) VALUES (?, ?, ?, ?)", nullptr);
    statements_->notice =
        Prepare(db, "INSERT INTO user_notices (player_id, body, received_ms) VALUES (?, ?, ?)", nullptr);
    // Replaces the automatic checkpoint, which would run inside a commit.
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= 1000) {
                auto* store = static_cast<SqliteStore*>(self);
                std::lock_guard lock(store->checkpointMutex_);
                store->checkpointDue_ = true;
                store->checkpointWanted_.notify_one();
            }
            return SQLITE_OK;
        },
        this);
    checkpointThread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "wal-checkpoint");
        Checkpoints();
    });
    // SQLite takes one writer at a time: one committer.
    committer_ = std::make_unique<GroupCommitter>(
        std::vector<GroupCommitter::WriteBatch>{
            [this](std::span<StoredRecord* const> records, std::span<StoreResult> results) {
                return WriteBatch(records, results);
            }},
        [this] {
            if (keepDays_ > 0) Prune(NowMs() - static_cast<std::int64_t>(keepDays_) * 86'400'000);
        },
        def.maxBatch);
}

SqliteStore::~SqliteStore() {
    committer_.reset();
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointThread_.join();
}

void SqliteStore::Checkpoints() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(lock, [&] { return checkpointDue_ || stopping_; });
        if (stopping_) return;
        checkpointDue_ = false;
        lock.unlock();
        sqlite3_wal_checkpoint_v2(checkpointer_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

bool SqliteStore::WriteBatch(std::span<StoredRecord* const> records, std::span<StoreResult> results) {
    sqlite3* db = writer_.get();
    std::string error;
    const Statement& key = statements_->key;
    const Statement& event = statements_->event;
    const Statement& notice = statements_->notice;
    if (!key || !event || !notice || !ExecScript(db, "BEGIN IMMEDIATE", error)) return false;
    const std::int64_t now = NowMs();
    bool ok = true;
    for (std::size_t i = 0; ok && i < records.size(); ++i) {
        const StoredRecord& r = *records[i];
        if (!r.idempotencyKey.empty()) {
            sqlite3_reset(key.get());
            BindText(key.get(), 1, r.idempotencyKey);
            sqlite3_bind_int64(key.get(), 2, now);
            ok = sqlite3_step(key.get()) == SQLITE_DONE;
            if (ok && sqlite3_changes(db) == 0) {
                results[i] = StoreResult::Duplicate;
                continue;
            }
        }
        sqlite3_stmt* insert = r.notice ? notice.get() : event.get();
        sqlite3_reset(insert);
        if (r.notice) {
            BindText(insert, 1, r.playerId);
            BindText(insert, 2, r.body);
            sqlite3_bind_int64(insert, 3, now);
        } else {
            BindText(insert, 1, r.kind);
            BindText(insert, 2, r.body);
            sqlite3_bind_int64(insert, 3, now);
            sqlite3_bind_int64(insert, 4, r.clientTime);
        }
        ok = ok && sqlite3_step(insert) == SQLITE_DONE;
        results[i] = StoreResult::Stored;
    }
    for (const Statement* statement : {&key, &event, &notice})
        sqlite3_reset(statement->get());
    if (ok && ExecScript(db, "COMMIT", error)) return true;
    ExecScript(db, "ROLLBACK", error);
    return false;
}

StoreResult SqliteStore::Add(StoredRecord record) {
    return committer_->Add(std::move(record));
}

void SqliteStore::Submit(StoredRecord record, std::function<void(StoreResult)> then) {
    committer_->Submit(std::move(record), std::move(then));
}

bool SqliteStore::Exec(const char* sql, std::initializer_list<std::string_view> texts, std::string* error) {
    std::lock_guard lock(readerMutex_);
    Statement statement = Prepare(reader_.get(), sql, error);
    if (!statement) return false;
    int index = 1;
    for (std::string_view text : texts)
        BindText(statement.get(), index++, text);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(reader_.get());
        return false;
    }
    return true;
}

bool SqliteStore::SetOverride(const std::string& player, const std::string& key, const std::string& jsonValue,
                              std::string& error) {
    return Exec("INSERT INTO remote_config (player, key, value) VALUES (?, ?, ?) "
                "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value",
                {player, key, jsonValue}, &error);
}

bool SqliteStore::RemoveOverride(const std::string& player, const std::string& key, std::string& error) {
    return Exec("DELETE FROM remote_config WHERE player = ? AND key = ?", {player, key}, &error);
}

std::optional<std::vector<std::pair<std::string, std::string>>>
SqliteStore::Overrides(const std::string& player) {
    std::lock_guard lock(readerMutex_);
    Statement statement =
        Prepare(reader_.get(), "SELECT key, value FROM remote_config WHERE player = ? ORDER BY key", nullptr);
    if (!statement) return std::nullopt;
    BindText(statement.get(), 1, player);
    std::vector<std::pair<std::string, std::string>> out;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        out.emplace_back(ColumnText(statement.get(), 0), ColumnText(statement.get(), 1));
    if (step != SQLITE_DONE) return std::nullopt;
    return out;
}

std::vector<std::string> SqliteStore::Players() {
    std::lock_guard lock(readerMutex_);
    std::vector<std::string> out;
    Statement statement =
        Prepare(reader_.get(),
                "SELECT DISTINCT player FROM remote_config WHERE player <> '*' ORDER BY player", nullptr);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
        out.push_back(ColumnText(statement.get(), 0));
    return out;
}

long long SqliteStore::EventCount() {
    std::lock_guard lock(readerMutex_);
    Statement statement = Prepare(reader_.get(), "SELECT COUNT(*) FROM events", nullptr);
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0)
                                                                    : -1;
}

std::optional<std::string> SqliteStore::MoreGamesList() {
    std::lock_guard lock(readerMutex_);
    Statement statement = Prepare(reader_.get(), "SELECT body FROM documents WHERE name = ?", nullptr);
    if (!statement) return std::nullopt;
    BindText(statement.get(), 1, kMoreGames);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return ColumnText(statement.get(), 0);
}

bool SqliteStore::SetMoreGamesList(const std::optional<std::string>& xml, std::string& error) {
    if (!xml) return Exec("DELETE FROM documents WHERE name = ?", {kMoreGames}, &error);
    return Exec("INSERT INTO documents (name, body) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET body = "
                "excluded.body",
                {kMoreGames, *xml}, &error);
}

long long SqliteStore::Prune(std::int64_t beforeMs) {
    std::lock_guard lock(readerMutex_);
    long long removed = 0;
    for (const char* sql :
         {"DELETE FROM events WHERE received_ms < ?", "DELETE FROM user_notices WHERE received_ms < ?",
          "DELETE FROM request_keys WHERE received_ms < ?"}) {
        Statement statement = Prepare(reader_.get(), sql, nullptr);
        if (!statement) return -1;
        sqlite3_bind_int64(statement.get(), 1, beforeMs);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) return -1;
        removed += sqlite3_changes(reader_.get());
    }
    return removed;
}

int SqliteStore::SchemaVersion() {
    std::lock_guard lock(readerMutex_);
    return ReadVersion(reader_.get());
}

} // namespace services::server::detail
