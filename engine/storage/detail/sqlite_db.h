#pragma once
// Internal to engine/storage: owning handles for SQLite connections and statements, and the few calls
// the store makes, each reporting failure as a result code with the connection's message.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Result of one SQLite call: the primary result code and, on failure, the message.
struct Status {
    int code = SQLITE_OK;
    std::string message;
    bool Ok() const { return code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW; }
};

/// Opens (creating when missing) the database file at `path` for reading and writing.
Status OpenFile(const std::filesystem::path& path, Db& out);
/// Compiles one statement.
Status Prepare(sqlite3* db, std::string_view sql, Statement& out);
/// Runs SQL without results.
Status Exec(sqlite3* db, const char* sql);
/// Runs a statement that yields one text cell (a pragma) and returns that text in `out`.
Status QueryText(sqlite3* db, const char* sql, std::string& out);
/// Steps a bound statement to completion and resets it for the next use.
Status StepOnce(sqlite3* db, sqlite3_stmt* statement);

} // namespace engine::sqlite
