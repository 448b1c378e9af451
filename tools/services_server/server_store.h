#pragma once
// The services server's SQLite database in its data directory ("services.sqlite"): remote
// configuration overrides (for every player, "*", or one player), the event-log records and the user
// notices. One connection, shared by the server's threads under a lock.

#include "engine/core/fields.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace services::server {

/// The server's tables.
class ServerStore {
public:
    /// Player name of the overrides every player gets.
    static constexpr const char* kEveryone = "*";

    /// Opens (creating) the database in `dataDir`; nullptr and `error` set when it cannot be opened.
    static std::unique_ptr<ServerStore> Open(const std::filesystem::path& dataDir, std::string& error);
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    /// Sets one override (value as JSON text); false with `error` set on failure.
    bool SetOverride(const std::string& player, const std::string& key, const std::string& jsonValue,
                     std::string& error);
    /// Removes one override.
    bool RemoveOverride(const std::string& player, const std::string& key, std::string& error);
    /// Every override of a player, key and JSON text.
    std::vector<std::pair<std::string, std::string>> Overrides(const std::string& player);
    /// Every player with overrides of their own.
    std::vector<std::string> Players();
    /// Stores an event-log record of a kind.
    bool AddEvent(const std::string& kind, long long clientTime, const std::string& body);
    /// Stores a user notice.
    bool AddNotice(const std::string& playerId, const std::string& body);
    /// Number of stored event records.
    long long EventCount();

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    /// Takes an open connection (Open makes it).
    explicit ServerStore(std::unique_ptr<sqlite3, Closer> db) : owned_(std::move(db)), db_(owned_.get()) {}

private:
    bool Run(const char* sql, const std::vector<std::string>& texts, long long number, std::string* error);

    std::unique_ptr<sqlite3, Closer> owned_;
    sqlite3* db_;
    std::mutex mutex_;
};

} // namespace services::server
