/*
 * Wraps SQLite calls so that each outcome comes back as a Status and each handle goes to an owning
 * object. OpenFile comes first; Prepare, Exec and QueryText work on its connection, and StepOnce
 * runs a statement whose parameters the caller has bound.
 */
#include "engine/storage/detail/sqlite_db.h"

namespace engine::sqlite {
namespace {

// Keeps the low byte, the primary result code: 517 (SQLITE_BUSY_SNAPSHOT) becomes 5 (SQLITE_BUSY).
Status Failure(sqlite3* db, int code) {
    return {code & 0xff, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

} // namespace

Status OpenFile(const std::filesystem::path& path, Db& out) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    out.reset(raw); // sqlite hands out a handle even on failure; it must be closed all the same
    if (code != SQLITE_OK) return Failure(raw, code);
    sqlite3_extended_result_codes(raw, 0);
    return {};
}

Status Prepare(sqlite3* db, std::string_view sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &raw, nullptr);
    out.reset(raw);
    if (code != SQLITE_OK) return Failure(db, code);
    return {};
}

Status Exec(sqlite3* db, const char* sql) {
    int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    return {};
}

Status QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement;
    if (Status status = Prepare(db, sql, statement); !status.Ok()) return status;
    int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Failure(db, code);
    const unsigned char* text = code == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
    // Copied here because SQLite frees the text when the statement is finalised; no row or a NULL
    // gives an empty string.
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    return {};
}

Status StepOnce(sqlite3* db, sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    // Reset even after a failure, so the statement can be bound again; clearing then drops
    // pointers bound as SQLITE_STATIC.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW) return Failure(db, code);
    return {};
}

} // namespace engine::sqlite
