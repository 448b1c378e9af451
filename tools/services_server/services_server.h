#pragma once
// The local services server: what the game's online services answer, over HTTP.
//
//   GET  /api/remote_config.jsp?player_id=…   the remote configuration: defaults, then the overrides for
//                                             every player, then the player's own ("access-key" header)
//   POST /api/user.jsp                        the user notice ("access-key" header)
//   POST /?apikey=…                           one event-log record (the report key in the query)
//   GET  /more_game/files/android.xml         the more-games list; icons under /more_game/icons/, each
//                                             with an ETag of its bytes ("If-None-Match" with it: 304)
//
// Every reply is JSON but the list and the icons: {"code": …, "msg": …}. A wrong key gets 401, a body
// over the size limit (counted as read, after any chunked framing and decompression) 413, a head with
// too many or too long headers 431, a request slower than its deadline 408, a body that is not JSON or
// not a known record 400, a full queue 503.
//
// A 2xx for a record means it is committed to the database. A POST with an "Idempotency-Key" header is
// stored once per key: a repeat gets the same 2xx and stores nothing. Without the header every POST is
// stored. Configuration and the more-games list are read from the database on every request, so a
// change made through any instance is served by all at once. Keys are never logged.

#include "tools/services_server/detail/guarded_http.h"
#include "tools/services_server/server_store.h"

#include "engine/core/fields.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace services::server {

/// How the server runs.
struct ServerDef {
    std::filesystem::path dataDir;
    std::string host = "127.0.0.1";
    int port = 8787; // 0: any free port
    std::string accessKey;
    std::string reportKey;
    std::size_t maxBodyBytes = 64 * 1024;
    std::filesystem::path moreGamesDir;  // android.xml and icons/ (default: the assets' MoreGames)
    bool logRequests = false;            // one line per request on stderr
    std::size_t keepAliveMaxCount = 100; // requests per kept connection (1: close after each)
    std::string database;                // "sqlite:PATH" or "postgresql://…" (empty: sqlite in dataDir)
    int keepDays = 90;                   // retention of events, notices and idempotency keys
    detail::FrontDef front;              // connection limits (keepAliveMaxCount above wins)
};

/// The server.
class ServicesServer {
public:
    explicit ServicesServer(ServerDef def);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Opens the database and binds the port; false with `error` set when either fails.
    bool Bind(std::string& error);
    /// The bound port.
    int Port() const { return port_; }
    /// Serves until Stop (blocking); returns at once when Stop came first.
    void Listen();
    /// Ends Listen from another thread, whether it is serving yet or not.
    void Stop();
    /// The database.
    ServerStore& Store() { return *store_; }

    /// The remote configuration a player gets, as the reply's "data" object. Stored rows the game would
    /// not accept are left out; each is described in `skipped` when given.
    static engine::Json ConfigFor(ServerStore& store, const std::string& player,
                                  std::vector<std::string>* skipped = nullptr);

private:
    void Routes();

    ServerDef def_;
    std::unique_ptr<detail::GuardedServer> http_;
    // The server only hears a stop while it serves: one asked for earlier is kept here for Listen.
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> listening_{false};
    std::unique_ptr<ServerStore> store_;
    int port_ = 0;
};

/// The default folder of the more-games list and icons.
std::filesystem::path DefaultMoreGamesDir();

} // namespace services::server
