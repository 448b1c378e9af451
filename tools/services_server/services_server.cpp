/*
 * Runs the HTTP side of the services: handlers check a key where one is needed, parse and match
 * the body, then read or write the store. Control goes Bind, then Listen, then Stop. Bind must
 * come first because the handlers use the store it opens, while Stop may come from another thread
 * at any point around Listen. Posted records pass through ParseRecord, which sends its own error
 * reply, and are stored as JSON text. The more-games list and icons are read from disk on each
 * request and need no key.
 */
#include "tools/services_server/services_server.h"

#include "engine/core/resources.h"
#include "engine/net/secrets.h"
#include "engine/net/utf8.h"
#include "services/data_remote.h"
#include "services/messages.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace services::server {
namespace {

// Compares without stopping at the first difference, so timing tells nothing about a key.
bool SameKey(const std::string& given, const std::string& expected) {
    // An empty expected key matches nothing, so a route whose key is not configured answers 401 to
    // every request. The size check also keeps the loop below inside both strings.
    if (expected.empty() || given.size() != expected.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

// The HTTP status and the "code" in the body are separate: success is status 200 with code "0",
// while the errors here repeat the status as text.
void Reply(httplib::Response& res, int status, const std::string& code, const std::string& msg) {
    res.status = status;
    res.set_content(engine::Json{{"code", code}, {"msg", msg}}.dump(), "application/json");
}

// A file that cannot be opened gives nullopt, but an empty file gives an empty string, so callers
// can tell missing from empty.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parses a record body; an error reply when it is not a JSON object of a known record.
const TQNetWork::RecordShape* ParseRecord(const httplib::Request& req, httplib::Response& res,
                                          engine::Json& body) {
    if (!engine::IsValidUtf8(req.body)) {
        Reply(res, 400, "400", "the body is not UTF-8");
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into a 400 reply.
    body = engine::Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Reply(res, 400, "400", "the body is not a JSON object");
        return nullptr;
    }
    // On a null result the 400 reply is already written, so the handler must return without
    // touching the response again.
    const TQNetWork::RecordShape* shape = TQNetWork::MatchRecord(body);
    if (!shape) Reply(res, 400, "400", "the body is not a known record");
    return shape;
}

} // namespace

// Only the first resource root is used; without roots the path is relative to the working
// directory.
std::filesystem::path DefaultMoreGamesDir() {
    const auto& roots = engine::Resources::Roots();
    return roots.empty() ? std::filesystem::path("assets/MoreGames")
                         : std::filesystem::path(roots.front()) / "MoreGames";
}

ServicesServer::ServicesServer(ServerDef def)
    : def_(std::move(def)), http_(std::make_unique<httplib::Server>()) {
    // Reads def_ and not def, which has been moved from. Filling the folder here means the
    // handlers never have to deal with an empty one.
    if (def_.moreGamesDir.empty()) def_.moreGamesDir = DefaultMoreGamesDir();
}

// Stop only asks the server to end and does not wait for Listen to return, so the owner must join
// the thread running Listen before destroying this object.
ServicesServer::~ServicesServer() {
    Stop();
}

bool ServicesServer::Bind(std::string& error) {
    // The store opens before the routes are registered, because their handlers dereference store_
    // without a check.
    store_ = ServerStore::Open(def_.dataDir, error);
    if (!store_) return false;
    Routes();
    // Port 0 lets the system choose, and port_ then holds the real number for Port(). A fixed port
    // such as 8787 is kept as it is, and a failed bind leaves -1, which the check below catches.
    if (def_.port == 0)
        port_ = http_->bind_to_any_port(def_.host);
    else
        port_ = http_->bind_to_port(def_.host, def_.port) ? def_.port : -1;
    if (port_ <= 0) {
        error = "cannot listen on " + def_.host + ":" + std::to_string(def_.port);
        return false;
    }
    return true;
}

// listening_ is set before stopRequested_ is read, and Stop does the two in the opposite order. So
// either Listen sees the request and skips serving, or Stop sees listening_ and waits; swapping
// the lines could lose a stop. stopRequested_ is never cleared, so a stopped server does not serve
// again.
void ServicesServer::Listen() {
    listening_ = true;
    if (!stopRequested_) http_->listen_after_bind();
    // This also ends the wait in Stop if listen_after_bind returns without the server ever
    // running.
    listening_ = false;
}

void ServicesServer::Stop() {
    stopRequested_ = true;
    if (!http_) return;
    // Listen may be between its check and serving: wait until the server can hear the stop.
    while (listening_ && !http_->is_running())
        std::this_thread::yield();
    http_->stop();
}

// Later assignments win. If "*" sets a key to 3 and the player has 5 for it, the reply holds 5; a
// player without overrides gets 3. Keys that the defaults lack are added too.
engine::Json ServicesServer::ConfigFor(ServerStore& store, const std::string& player) {
    engine::Json data = DataRemote{};
    for (const std::string& who : {std::string(ServerStore::kEveryone), player})
        for (const auto& [key, value] : store.Overrides(who)) {
            // An override whose text is not valid JSON is skipped, so the key keeps the value from
            // the layer before it.
            engine::Json parsed = engine::Json::parse(value, nullptr, false);
            if (!parsed.is_discarded()) data[key] = parsed;
        }
    return data;
}

// The handlers capture this and run on the HTTP library's worker threads, so def_ must stay
// unchanged while serving, and the store does its own locking.
void ServicesServer::Routes() {
    httplib::Server& http = *http_;
    http.set_payload_max_length(def_.maxBodyBytes);
    http.set_keep_alive_max_count(def_.keepAliveMaxCount);
    // Replies go out in two writes; without this a kept connection waits on the peer's delayed ACK.
    http.set_tcp_nodelay(true);
    if (def_.logRequests)
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // The target includes the query, where POST / carries its report key, so it is
            // redacted before printing.
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(),
                         engine::Secrets::RedactUrl(req.target).c_str(), res.status);
        });

    http.Get("/api/remote_config.jsp", [this](const httplib::Request& req, httplib::Response& res) {
        if (!SameKey(req.get_header_value("access-key"), def_.accessKey))
            return Reply(res, 401, "401", "bad key");
        std::string player = req.get_param_value("player_id");
        if (player.empty()) return Reply(res, 400, "400", "player_id is missing");
        engine::Json reply{{"code", "0"}, {"msg", "ok"}, {"data", ConfigFor(*store_, player)}};
        // No status is set here because the library sends 200 when a handler leaves it unset.
        res.set_content(reply.dump(), "application/json");
    });

    http.Post("/api/user.jsp", [this](const httplib::Request& req, httplib::Response& res) {
        if (!SameKey(req.get_header_value("access-key"), def_.accessKey))
            return Reply(res, 401, "401", "bad key");
        engine::Json body;
        const TQNetWork::RecordShape* shape = ParseRecord(req, res, body);
        if (!shape) return;
        // The two POST routes split the known records between them: this one takes only
        // CSNotifyUser, and POST / takes everything else.
        if (shape->type != "CSNotifyUser") return Reply(res, 400, "400", "not a user notice");
        if (!store_->AddNotice(body["player_id"].get<std::string>(), body.dump()))
            return Reply(res, 500, "500", "not stored");
        Reply(res, 200, "0", "ok");
    });

    http.Post("/", [this](const httplib::Request& req, httplib::Response& res) {
        if (!SameKey(req.get_param_value("apikey"), def_.reportKey)) return Reply(res, 401, "401", "bad key");
        engine::Json body;
        const TQNetWork::RecordShape* shape = ParseRecord(req, res, body);
        if (!shape) return;
        if (shape->type == "CSNotifyUser")
            return Reply(res, 400, "400", "a user notice goes to /api/user.jsp");
        // The event's kind is the matched shape's type. The stored text is the parsed body written
        // out again, so its spacing may differ from what was sent.
        if (!store_->AddEvent(std::string(shape->type), body["clientTime"].get<long long>(), body.dump()))
            return Reply(res, 500, "500", "not stored");
        Reply(res, 200, "0", "ok");
    });

    http.Get("/more_game/files/android.xml", [this](const httplib::Request& req, httplib::Response& res) {
        // A more_games.xml in the data directory replaces the bundled list, even when it is empty.
        // Since it is read per request, an edit shows without a restart.
        auto custom = ReadText(def_.dataDir / "more_games.xml");
        auto list = custom ? custom : ReadText(def_.moreGamesDir / "android.xml");
        if (!list) {
            res.status = 404;
            res.set_content("Page not found", "text/plain");
            return;
        }
        std::string base = "http://" + req.get_header_value("Host");
        for (std::size_t at = list->find("{base}"); at != std::string::npos; at = list->find("{base}", at))
            list->replace(at, 6, base);
        res.set_content(*list, "application/xml");
    });

    http.Get(R"(/more_game/icons/([a-z0-9-]+\.png))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 // The pattern admits only plain file names, so the path cannot leave the icon folder.
                 auto icon = ReadText(def_.moreGamesDir / "icons" / req.matches[1].str());
                 if (!icon) {
                     res.status = 404;
                     return;
                 }
                 res.set_content(*icon, "image/png");
             });
}

} // namespace services::server
