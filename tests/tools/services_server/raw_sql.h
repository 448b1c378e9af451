#pragma once
// Plain SQL against a store's database, behind the store's back: to age a schema, plant a bad row or
// count what a killed server left.

#include <libpq-fe.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace services_server_test {

/// Runs `sql` on "sqlite:PATH" or "postgresql://…"; the first column of every row, or {"ERROR: …"}.
inline std::vector<std::string> RawSql(const std::string& url, const std::string& sql) {
    std::vector<std::string> rows;
    if (url.starts_with("sqlite:")) {
        sqlite3* db = nullptr;
        if (sqlite3_open(url.substr(7).c_str(), &db) != SQLITE_OK) return {"ERROR: open"};
        char* message = nullptr;
        auto collect = [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
            return 0;
        };
        if (sqlite3_exec(db, sql.c_str(), collect, &rows, &message) != SQLITE_OK)
            rows = {std::string("ERROR: ") + message};
        sqlite3_free(message);
        sqlite3_close(db);
        return rows;
    }
    PGconn* connection = PQconnectdb(url.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(result); ++i)
            rows.emplace_back(PQgetvalue(result, i, 0));
    else if (status != PGRES_COMMAND_OK)
        rows = {std::string("ERROR: ") + PQerrorMessage(connection)};
    PQclear(result);
    PQfinish(connection);
    return rows;
}

} // namespace services_server_test
