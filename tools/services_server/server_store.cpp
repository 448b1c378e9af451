/*
 * Keeps remote-configuration overrides, events and user notices in one SQLite file. Opening
 * creates the folder and tables and hands back a ready store, or null with the reason. Every query
 * and write then holds the same mutex while it prepares, binds and steps its statement, so threads
 * sharing a store take turns. Simple writes go through one helper, which takes the mutex itself,
 * so it must not be called with the mutex already held.
 */
#include "tools/services_server/server_store.h"

#include <sqlite3.h>

#include <chrono>

namespace services::server {
namespace {

// Frees the statement on every return path. Callers take the lock first, so the statement is
// finalized before the mutex is released.
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Runs at every opening. IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not reach a file made earlier. The (player, key) primary key is what the upsert in
// SetOverride relies on, and the integer ids are assigned by SQLite.
constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
CREATE TABLE IF NOT EXISTS remote_config (player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,
                                          PRIMARY KEY (player, key));
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, kind TEXT NOT NULL,
                                   client_time INTEGER NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_notices (id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL,
                                         player_id TEXT NOT NULL, body TEXT NOT NULL);
)";

} // namespace

std::unique_ptr<ServerStore> ServerStore::Open(const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        error = "cannot create " + dataDir.string() + ": " + ec.message();
        return nullptr;
    }
    sqlite3* db = nullptr;
    std::string file = (dataDir / "services.sqlite").string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. Its message must be read before
        // the close, and the handle still has to be closed.
        error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Another process may hold the file, such as a config command beside a running server. Waiting
    // up to 2 seconds avoids failing at once with a busy error.
    sqlite3_busy_timeout(db, 2000);
    char* message = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = file + ": " + (message ? message : "schema failed");
        // The message was allocated by SQLite and must be freed by it, after the text has been
        // copied.
        sqlite3_free(message);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // From here the store owns the connection.
    return std::make_unique<ServerStore>(std::unique_ptr<sqlite3, Closer>(db));
}

void ServerStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

// For statements that return no rows. The texts fill the placeholders from 1 on and `number` takes
// the next one; a negative number means there is none. AddNotice passes two texts, so its time
// lands in the third placeholder.
bool ServerStore::Run(const char* sql, const std::vector<std::string>& texts, long long number,
                      std::string* error) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db_);
        return false;
    }
    Statement statement(raw);
    int index = 1;
    // SQLITE_TRANSIENT makes SQLite copy the text, and the explicit length keeps any zero bytes
    // inside it.
    for (const std::string& text : texts)
        sqlite3_bind_text(raw, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (number >= 0) sqlite3_bind_int64(raw, index, number);
    if (sqlite3_step(raw) != SQLITE_DONE) {
        if (error) *error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool ServerStore::SetOverride(const std::string& player, const std::string& key, const std::string& jsonValue,
                              std::string& error) {
    // A second set of the same key for the same player replaces the value instead of failing on
    // the primary key.
    return Run("INSERT INTO remote_config (player, key, value) VALUES (?, ?, ?) "
               "ON CONFLICT (player, key) DO UPDATE SET value = excluded.value",
               {player, key, jsonValue}, -1, &error);
}

bool ServerStore::RemoveOverride(const std::string& player, const std::string& key, std::string& error) {
    return Run("DELETE FROM remote_config WHERE player = ? AND key = ?", {player, key}, -1, &error);
}

std::vector<std::pair<std::string, std::string>> ServerStore::Overrides(const std::string& player) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> out;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM remote_config WHERE player = ? ORDER BY key", -1,
                           &raw, nullptr) != SQLITE_OK)
        return out;
    Statement statement(raw);
    sqlite3_bind_text(raw, 1, player.data(), static_cast<int>(player.size()), SQLITE_TRANSIENT);
    // The column pointers last only until the next step, so each row is copied into strings at
    // once. Both columns are NOT NULL, so a stored row has no null text.
    while (sqlite3_step(raw) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
    return out;
}

std::vector<std::string> ServerStore::Players() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    sqlite3_stmt* raw = nullptr;
    // The '*' rows apply to everyone and are not a player of their own.
    if (sqlite3_prepare_v2(db_,
                           "SELECT DISTINCT player FROM remote_config WHERE player <> '*' ORDER BY player",
                           -1, &raw, nullptr) != SQLITE_OK)
        return out;
    Statement statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    return out;
}

// Run takes a single number and reads a negative one as absent. This insert has two, and binds the
// client's time as it comes, even below zero.
bool ServerStore::AddEvent(const std::string& kind, long long clientTime, const std::string& body) {
    // received_ms and client_time are numbers; the texts bind first.
    std::lock_guard lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO events (kind, body, received_ms, client_time) VALUES (?, ?, ?, ?)",
                           -1, &raw, nullptr) != SQLITE_OK)
        return false;
    Statement statement(raw);
    sqlite3_bind_text(raw, 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(raw, 3, NowMs());
    sqlite3_bind_int64(raw, 4, clientTime);
    return sqlite3_step(raw) == SQLITE_DONE;
}

// No error text is requested, so a caller learns only that the insert failed, not why.
bool ServerStore::AddNotice(const std::string& playerId, const std::string& body) {
    return Run("INSERT INTO user_notices (player_id, body, received_ms) VALUES (?, ?, ?)", {playerId, body},
               NowMs(), nullptr);
}

long long ServerStore::EventCount() {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* raw = nullptr;
    // -1 marks a failed query, which keeps it apart from 0 for an empty table.
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &raw, nullptr) != SQLITE_OK) return -1;
    Statement statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int64(raw, 0) : -1;
}

} // namespace services::server
