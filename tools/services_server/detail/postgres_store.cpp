/*
 * Keeps records, per-player overrides and one named document in PostgreSQL through libpq. Open
 * connects and migrates the schema before it builds the store, so the other calls can count on the
 * tables. Records go through Add or Submit to a group committer, which hands batches to WriteBatch
 * on connections set aside for writing. The remaining calls take a connection from a small idle
 * pool through Lease, run their statements with Run and give it back on return. Database failures
 * come back as null, false, -1 or an empty value.
 */
#include "tools/services_server/detail/postgres_store.h"

#include <libpq-fe.h>

#include <array>
#include <cstdlib>

namespace services::server::detail {
namespace {

// A libpq result must be released with PQclear, so this deleter lets early returns drop one
// without leaking it.
struct Clear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, Clear>;

// As for SQLite: each entry takes the schema to its index + 1.
constexpr std::array<const char*, ServerStore::kSchemaVersion> kMigrations{
    R"(
CREATE TABLE IF NOT EXISTS remote_config (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                                          PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS events (id BIGSERIAL PRIMARY KEY, received_ms BIGINT NOT NULL, kind TEXT NOT NULL,
                                   client_time BIGINT NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_notices (id BIGSERIAL PRIMARY KEY, received_ms BIGINT NOT NULL,
                                         player_id TEXT NOT NULL, body TEXT NOT NULL);
)",
    R"(
CREATE INDEX events_received ON events (received_ms);
CREATE INDEX user_notices_received ON user_notices (received_ms);
CREATE TABLE request_keys (key TEXT PRIMARY KEY, received_ms BIGINT NOT NULL);
CREATE INDEX request_keys_received ON request_keys (received_ms);
CREATE TABLE documents (name TEXT PRIMARY KEY, body TEXT NOT NULL);
)",
    // Rows arrive in received_ms order and leave by it only in the hourly prune, so a block-range index
    // serves that prune while costing an insert almost nothing; a B-tree here was written on every record,
    // each writer queueing for the same rightmost page. Keys compare bytewise: they are opaque tokens, and
    // the database's own collation would only make every lookup dearer.
    R"(
DROP INDEX events_received;
CREATE INDEX events_received ON events USING brin (received_ms);
DROP INDEX user_notices_received;
CREATE INDEX user_notices_received ON user_notices USING brin (received_ms);
DROP INDEX request_keys_received;
CREATE INDEX request_keys_received ON request_keys USING brin (received_ms);
ALTER TABLE request_keys ALTER COLUMN key TYPE TEXT COLLATE "C";
)"};

// Instances starting together take turns at migrating.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7135001)";

// One batch is one statement: the records travel as arrays, keys seen before are skipped, and the
// ordinals of the records actually stored come back.
constexpr const char* kWriteBatch = R"(
WITH input AS (
  SELECT * FROM unnest($1::bool[], $2::text[], $3::text[], $4::bigint[], $5::text[], $6::text[])
    WITH ORDINALITY AS t(notice, kind, player, client_time, body, key, n)),
fresh AS (
  INSERT INTO request_keys (key, received_ms) SELECT key, $7 FROM input WHERE key <> ''
  ON CONFLICT DO NOTHING RETURNING key),
kept AS (SELECT * FROM input WHERE key = '' OR key IN (SELECT key FROM fresh)),
stored_events AS (
  INSERT INTO events (kind, client_time, body, received_ms)
  SELECT kind, client_time, body, $7 FROM kept WHERE NOT notice ORDER BY n),
stored_notices AS (
  INSERT INTO user_notices (player_id, body, received_ms)
  SELECT player, body, $7 FROM kept WHERE notice ORDER BY n)
SELECT n FROM kept)";

// Names the one documents row that MoreGamesList reads and SetMoreGamesList writes or deletes;
// with another value here, a list already stored would no longer be found.
constexpr const char* kMoreGames = "more_games.xml";

// Runs a statement with text parameters; null and `error` set unless it succeeded.
Result Run(pg_conn* connection, const char* sql, std::initializer_list<std::string_view> params,
           std::string* error) {
    // libpq takes text parameters as null-terminated strings, which a string_view does not
    // promise, hence the copies.
    std::vector<std::string> owned(params.begin(), params.end());
    std::vector<const char*> values;
    // Pointers are collected only once `owned` is complete: growing it could move the strings and
    // leave earlier pointers dangling.
    for (const std::string& p : owned)
        values.push_back(p.c_str());
    Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0));
    // libpq returns a null result when it runs out of memory or cannot send the command; that
    // counts as a fatal error here.
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // A query that matches no row still ends in PGRES_TUPLES_OK, so a non-null result does not
    // mean a row was found. Callers check PQntuples where that matters.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    if (error) {
        *error = PQerrorMessage(connection);
        while (!error->empty() && (error->back() == '\n' || error->back() == ' '))
            error->pop_back();
    }
    return nullptr;
}

// Appends one element of a text array literal; the literal is a bound parameter, so quoting here is
// only the array syntax, never SQL.
void AppendElement(std::string& array, std::string_view text) {
    // The caller starts the array as "{", so a size above 1 means an element is already there and
    // a comma is due. Appending a"b and then an empty text to "{" gives {"a\"b","".
    array += array.size() > 1 ? ",\"" : "\"";
    for (char c : text) {
        // Inside a quoted element only the quote and the backslash need escaping; commas, braces
        // and the word NULL are plain text there. An empty text stays an empty string and not a
        // null, which the key = '' test in kWriteBatch relies on.
        if (c == '"' || c == '\\') array += '\\';
        array += c;
    }
    array += '"';
}

PgConnection Connect(const std::string& url, std::string& error) {
    PgConnection connection(PQconnectdb(url.c_str()));
    // PQconnectdb returns an object even when connecting fails, and null only when out of memory,
    // so both are tested. The failed object still holds the message, which is copied before the
    // return closes it.
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        // The message names the server, never the URL: it may hold a password.
        error = "cannot connect to the PostgreSQL database: " +
                std::string(connection ? PQerrorMessage(connection.get()) : "out of memory");
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        return nullptr;
    }
    Run(connection.get(), "SET client_min_messages = warning", {}, nullptr);
    // The batch statement's plan does not depend on its arrays: planning it afresh for each batch only
    // spends the database's CPU.
    Run(connection.get(), "SET plan_cache_mode = force_generic_plan", {}, nullptr);
    return connection;
}

// COALESCE makes an empty schema_version table read as 0, the state before the first migration. A
// failed query reads as 0 too; inside Migrate, a query the server rejects has also aborted the
// transaction, so the steps after it fail instead of running from 0.
int ReadVersion(pg_conn* connection) {
    Result result = Run(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version", {}, nullptr);
    return result && PQntuples(result.get()) == 1 ? std::atoi(PQgetvalue(result.get(), 0, 0)) : 0;
}

// Runs all pending steps in one transaction, so a failure leaves the schema as it was. The
// advisory lock lasts until COMMIT or ROLLBACK: a second instance waits at it, then reads the
// version the first one left.
bool Migrate(pg_conn* connection, std::string& error) {
    if (!Run(connection, "BEGIN", {}, &error)) return false;
    // The message is built as the argument, before ROLLBACK runs and replaces the connection's
    // error text.
    auto fail = [&](std::string why) {
        Run(connection, "ROLLBACK", {}, nullptr);
        error = std::move(why);
        return false;
    };
    if (!Run(connection, kMigrationLock, {}, &error) ||
        !Run(connection, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {}, &error))
        return fail("the PostgreSQL database: " + error);
    // Read only after the lock is held; an earlier read could miss the steps another instance has
    // just committed.
    int version = ReadVersion(connection);
    if (version > ServerStore::kSchemaVersion)
        return fail("the PostgreSQL database is at schema version " + std::to_string(version) +
                    ", newer than this build's " + std::to_string(ServerStore::kSchemaVersion) +
                    ": run a newer inkguard-services");
    // Entry `next` leads to version next + 1: a database at version 1 starts with kMigrations[1]
    // and records 2. The version row is replaced along with each step, so the two cannot disagree.
    for (int next = version; next < ServerStore::kSchemaVersion; ++next) {
        std::string step = std::string(kMigrations[static_cast<std::size_t>(next)]) +
                           "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                           std::to_string(next + 1) + ");";
        // Several statements in one string go through the simple protocol, without parameters.
        Result result(PQexec(connection, step.c_str()));
        // PQexec stops at the first failing statement and returns its result, so one check covers
        // the whole string.
        if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            return fail("migrating the PostgreSQL database to schema version " + std::to_string(next + 1) +
                        " failed: " + PQerrorMessage(connection));
    }
    return Run(connection, "COMMIT", {}, &error) != nullptr;
}

} // namespace

void PgCloser::operator()(pg_conn* connection) const {
    PQfinish(connection);
}

/// A pooled connection for the length of a call; a broken one is dropped instead of returned.
class PostgresStore::Lease {
public:
    Lease(PostgresStore& store, std::string& error) : store_(store), connection_(store.Borrow(error)) {}
    ~Lease() {
        // A statement the server rejects leaves the status at CONNECTION_OK, so that connection
        // goes back to the pool. After a lost link it stays in the member and is closed with it.
        if (connection_ && PQstatus(connection_.get()) == CONNECTION_OK)
            store_.Return(std::move(connection_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pg_conn* get() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    PostgresStore& store_;
    PgConnection connection_;
};

// Migrates on the first connection before opening the rest, up to kCommitters in all. If one
// cannot be opened, no store is made and the connections opened so far are closed.
std::unique_ptr<PostgresStore> PostgresStore::Open(const std::string& url, const StoreDef& def,
                                                   std::string& error) {
    std::vector<PgConnection> writers;
    writers.push_back(Connect(url, error));
    if (!writers[0] || !Migrate(writers[0].get(), error)) return nullptr;
    while (writers.size() < kCommitters) {
        writers.push_back(Connect(url, error));
        if (!writers.back()) return nullptr;
    }
    return std::make_unique<PostgresStore>(url, std::move(writers), def);
}

PostgresStore::PostgresStore(std::string url, std::vector<PgConnection> writers, const StoreDef& def)
    : url_(std::move(url)), keepDays_(def.keepDays) {
    for (PgConnection& connection : writers)
        writers_.push_back(std::make_unique<Writer>(std::move(connection)));
    std::vector<GroupCommitter::WriteBatch> committers;
    // Each batch function is bound to its own Writer, since a libpq connection must not be used by
    // two threads at once. The raw pointer stays valid because the unique_ptr in writers_ owns the
    // Writer at a fixed address.
    for (auto& writer : writers_)
        committers.push_back(
            [this, w = writer.get()](std::span<StoredRecord* const> records, std::span<StoreResult> results) {
                return WriteBatch(*w, records, results);
            });
    committer_ = std::make_unique<GroupCommitter>(
        std::move(committers),
        [this] {
            // A day is 86,400,000 ms, and 30 days are 2,592,000,000, more than a 32-bit int holds,
            // hence the cast before multiplying. With keepDays_ at 0 or below nothing is pruned.
            if (keepDays_ > 0) Prune(NowMs() - static_cast<std::int64_t>(keepDays_) * 86'400'000);
        },
        def.maxBatch);
}

PostgresStore::~PostgresStore() {
    // The committer's functions use this store, its writers and its pool, so it is destroyed
    // first, while they all still exist.
    committer_.reset();
}

// Reuses the connection returned last, or opens a new one when none is idle. The lock is released
// before Connect, so a slow connection attempt does not hold up other callers.
PgConnection PostgresStore::Borrow(std::string& error) {
    {
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            PgConnection connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return Connect(url_, error);
}

void PostgresStore::Return(PgConnection connection) {
    std::lock_guard lock(poolMutex_);
    // At most eight connections stay idle; one returned beyond that is closed. This does not limit
    // how many can be in use at once.
    if (idle_.size() < 8) idle_.push_back(std::move(connection));
}

// Writes the batch as one statement outside any explicit transaction, so it is stored whole or not
// at all. results[i] answers records[i]; on false the results are left untouched.
bool PostgresStore::WriteBatch(Writer& writer, std::span<StoredRecord* const> records,
                               std::span<StoreResult> results) {
    pg_conn* connection = writer.connection.get();
    // Prepared statements belong to the server session, so a reconnect loses them and the flag
    // must be cleared. If the reset fails, the calls below fail too and the next batch tries
    // again.
    if (PQstatus(connection) != CONNECTION_OK) {
        PQreset(connection);
        writer.prepared = false;
    }
    // Six parallel array literals, one element per record in each, so that unnest lines them up
    // again as rows. Two records, a notice and then an event, give {t,f} for `notice`.
    std::string notice = "{", kind = "{", player = "{", clientTime = "{", body = "{", key = "{";
    for (const StoredRecord* r : records) {
        notice += notice.size() > 1 ? (r->notice ? ",t" : ",f") : (r->notice ? "t" : "f");
        AppendElement(kind, r->kind);
        AppendElement(player, r->playerId);
        clientTime += (clientTime.size() > 1 ? "," : "") + std::to_string(r->clientTime);
        AppendElement(body, r->body);
        AppendElement(key, r->idempotencyKey);
    }
    for (std::string* array : {&notice, &kind, &player, &clientTime, &body, &key})
        *array += '}';
    // Prepared once per connection (again after a reset): the statement is parsed and planned once.
    if (!writer.prepared) {
        Result prepared(PQprepare(connection, "write_batch", kWriteBatch, 7, nullptr));
        if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) return false;
        writer.prepared = true;
    }
    // The whole batch shares one timestamp, used for the records and their request keys alike;
    // Prune later compares against it.
    std::string now = std::to_string(NowMs());
    const char* values[] = {notice.c_str(), kind.c_str(), player.c_str(), clientTime.c_str(),
                            body.c_str(),   key.c_str(),  now.c_str()};
    Result result(PQexecPrepared(connection, "write_batch", 7, values, nullptr, nullptr, 0));
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) return false;
    // Every record starts as Duplicate, and the ordinals that come back turn theirs into Stored.
    // If the second of three records has a key already in request_keys, rows 1 and 3 return,
    // giving Stored, Duplicate, Stored.
    for (StoreResult& r : results)
        r = StoreResult::Duplicate;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        // WITH ORDINALITY counts from 1, hence n - 1 as the index; the range check keeps an
        // unexpected number from writing outside `results`.
        long n = std::atol(PQgetvalue(result.get(), row, 0));
        if (n >= 1 && static_cast<std::size_t>(n) <= results.size())
            results[static_cast<std::size_t>(n - 1)] = StoreResult::Stored;
    }
    return true;
}

StoreResult PostgresStore::Add(StoredRecord record) {
    return committer_->Add(std::move(record));
}

void PostgresStore::Submit(StoredRecord record, std::function<void(StoreResult)> then) {
    committer_->Submit(std::move(record), std::move(then));
}

// Inserts or replaces. The ON CONFLICT target needs the primary key on (player, key) from the
// first migration.
bool PostgresStore::SetOverride(const std::string& player, const std::string& key,
                                const std::string& jsonValue, std::string& error) {
    Lease connection(*this, error);
    return connection && Run(connection.get(),
                             "INSERT INTO remote_config (player, key, value) VALUES ($1, $2, $3) "
                             "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value",
                             {player, key, jsonValue}, &error);
}

// Deleting a row that is not there also succeeds, so true means the override is gone, not that it
// existed.
bool PostgresStore::RemoveOverride(const std::string& player, const std::string& key, std::string& error) {
    Lease connection(*this, error);
    return connection && Run(connection.get(), "DELETE FROM remote_config WHERE player = $1 AND key = $2",
                             {player, key}, &error);
}

// An empty list means the player has no overrides; nullopt means the database could not be asked.
// Rows stored under '*' are not merged in.
std::optional<std::vector<std::pair<std::string, std::string>>>
PostgresStore::Overrides(const std::string& player) {
    std::string error;
    Lease connection(*this, error);
    if (!connection) return std::nullopt;
    Result result =
        Run(connection.get(), "SELECT key, value FROM remote_config WHERE player = $1 ORDER BY key", {player},
            &error);
    if (!result) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        out.emplace_back(PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1));
    return out;
}

// Leaves out the '*' entry. A failure gives what was gathered so far, an empty list, the same as
// having no players.
std::vector<std::string> PostgresStore::Players() {
    std::string error;
    Lease connection(*this, error);
    std::vector<std::string> out;
    if (!connection) return out;
    Result result =
        Run(connection.get(), "SELECT DISTINCT player FROM remote_config WHERE player <> '*' ORDER BY player",
            {}, &error);
    for (int row = 0; result && row < PQntuples(result.get()); ++row)
        out.emplace_back(PQgetvalue(result.get(), row, 0));
    return out;
}

long long PostgresStore::EventCount() {
    std::string error;
    Lease connection(*this, error);
    if (!connection) return -1;
    Result result = Run(connection.get(), "SELECT COUNT(*) FROM events", {}, &error);
    // COUNT(*) yields exactly one row even for an empty table, so row 0 is read without a check.
    return result ? std::atoll(PQgetvalue(result.get(), 0, 0)) : -1;
}

// Gives nullopt both when no list is stored and when the database fails.
std::optional<std::string> PostgresStore::MoreGamesList() {
    std::string error;
    Lease connection(*this, error);
    if (!connection) return std::nullopt;
    Result result = Run(connection.get(), "SELECT body FROM documents WHERE name = $1", {kMoreGames}, &error);
    if (!result || PQntuples(result.get()) != 1) return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

// nullopt deletes the stored row, while an empty string is stored as an empty document, which
// MoreGamesList then returns as such.
bool PostgresStore::SetMoreGamesList(const std::optional<std::string>& xml, std::string& error) {
    Lease connection(*this, error);
    if (!connection) return false;
    if (!xml)
        return Run(connection.get(), "DELETE FROM documents WHERE name = $1", {kMoreGames}, &error) !=
               nullptr;
    return Run(connection.get(),
               "INSERT INTO documents (name, body) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET body = "
               "excluded.body",
               {kMoreGames, *xml}, &error) != nullptr;
}

// Deletes rows strictly older than `beforeMs` and returns how many went, over the three tables.
// Each DELETE commits by itself, so after a -1 the earlier ones still stand. Once a request key is
// pruned, a record sent again with it counts as new.
long long PostgresStore::Prune(std::int64_t beforeMs) {
    std::string error;
    Lease connection(*this, error);
    if (!connection) return -1;
    long long removed = 0;
    for (const char* sql :
         {"DELETE FROM events WHERE received_ms < $1", "DELETE FROM user_notices WHERE received_ms < $1",
          "DELETE FROM request_keys WHERE received_ms < $1"}) {
        Result result = Run(connection.get(), sql, {std::to_string(beforeMs)}, &error);
        if (!result) return -1;
        // PQcmdTuples gives the number of affected rows as text.
        removed += std::atoll(PQcmdTuples(result.get()));
    }
    return removed;
}

// Returns 0 when no connection can be had, the same value as for a database not yet migrated.
int PostgresStore::SchemaVersion() {
    std::string error;
    Lease connection(*this, error);
    return connection ? ReadVersion(connection.get()) : 0;
}

} // namespace services::server::detail
