#include "tools/services_server/server_store.h"

#include "tools/services_server/detail/postgres_store.h"
#include "tools/services_server/detail/sqlite_store.h"

#include <chrono>

namespace services::server {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<ServerStore> ServerStore::Open(const StoreDef& def, std::string& error) {
    const std::string& url = def.url;
    if (url.empty()) return detail::SqliteStore::Open(def.dataDir / "services.sqlite", def, error);
    if (url.starts_with("sqlite:")) {
        std::filesystem::path file = url.substr(7);
        if (file.empty()) {
            error = "the database URL 'sqlite:' names no file";
            return nullptr;
        }
        return detail::SqliteStore::Open(file, def, error);
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return detail::PostgresStore::Open(url, def, error);
    error = "the database URL must start with sqlite: or postgresql://";
    return nullptr;
}

std::unique_ptr<ServerStore> ServerStore::Open(const std::filesystem::path& dataDir, std::string& error) {
    return Open(StoreDef{.dataDir = dataDir}, error);
}

bool ServerStore::AddEvent(const std::string& kind, long long clientTime, const std::string& body) {
    return Add({.kind = kind, .clientTime = clientTime, .body = body}) != StoreResult::Failed;
}

bool ServerStore::AddNotice(const std::string& playerId, const std::string& body) {
    return Add({.notice = true, .playerId = playerId, .body = body}) != StoreResult::Failed;
}

} // namespace services::server
