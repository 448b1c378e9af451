#include "tools/services_server/services_server.h"

#include "tools/services_server/config_values.h"

#include "engine/core/hash.h"
#include "engine/core/resources.h"
#include "engine/net/secrets.h"
#include "engine/net/utf8.h"
#include "services/data_remote.h"
#include "services/messages.h"

#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>

namespace services::server {
namespace {

using detail::GuardedServer;
using detail::ReadFailure;

// Compares without stopping at the first difference, so timing tells nothing about a key.
bool SameKey(const std::string& given, const std::string& expected) {
    if (expected.empty()) return false;
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>((i < given.size() ? given[i] : 0) ^ expected[i]);
    return diff == 0;
}

// The HTTP status and the "code" in the body are separate: success is status 200 with code "0",
// while the errors here repeat the status as text.
void Reply(httplib::Response& res, int status, const std::string& code, const std::string& msg) {
    res.status = status;
    res.set_content(engine::Json{{"code", code}, {"msg", msg}}.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& msg) {
    Reply(res, status, std::to_string(status), msg);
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

// Reads a body through the content reader, so the limit counts the bytes as they arrive (after any
// chunked framing and decompression) and nothing past it is ever held. False with the reply made.
bool ReadBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
              std::size_t limit, std::string& body) {
    bool tooLarge = false;
    bool ok = reader([&](const char* data, std::size_t length) {
        if (body.size() + length > limit) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (ok && !tooLarge) return true;
    GuardedServer::CloseAfterReply();
    std::uint64_t declared = std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10);
    if (tooLarge || declared > limit || GuardedServer::CurrentFailure() == ReadFailure::BodyTooLarge)
        Refuse(res, 413, "the body is over " + std::to_string(limit) + " bytes");
    else if (GuardedServer::CurrentFailure() == ReadFailure::Deadline)
        Refuse(res, 408, "the request took too long");
    else
        Refuse(res, 400, "the body could not be read");
    return false;
}

// Parses a record body; an error reply when it is not a JSON object of a known record.
const TQNetWork::RecordShape* ParseRecord(const std::string& text, httplib::Response& res,
                                          engine::Json& body) {
    if (!engine::IsValidUtf8(text)) {
        Refuse(res, 400, "the body is not UTF-8");
        return nullptr;
    }
    body = engine::Json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Refuse(res, 400, "the body is not a JSON object");
        return nullptr;
    }
    const TQNetWork::RecordShape* shape = TQNetWork::MatchRecord(body);
    if (!shape) {
        Refuse(res, 400, "the body is not a known record");
        return nullptr;
    }
    // A whole number the store's 64-bit column cannot hold would come back as another number.
    const engine::Json& clientTime = body["clientTime"];
    if (clientTime.is_number_unsigned() &&
        clientTime.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Refuse(res, 400, "clientTime is out of range");
        return nullptr;
    }
    return shape;
}

// The idempotency key of a POST: empty when there is none; false (with the reply made) when malformed.
bool IdempotencyKey(const httplib::Request& req, httplib::Response& res, std::string& key) {
    if (!req.has_header("Idempotency-Key")) return true;
    key = req.get_header_value("Idempotency-Key");
    bool plain = !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
    if (plain) return true;
    Refuse(res, 400, "Idempotency-Key must be 1 to 64 letters, digits or '-'");
    return false;
}

// A Host header fit to put into the list's addresses: a name or address with an optional port.
bool PlainHost(const std::string& host) {
    static const std::regex kHost(R"(([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?)");
    return !host.empty() && host.size() <= 255 && std::regex_match(host, kHost);
}

// A strong validator from the bytes themselves, so every instance serving the same file
// gives the same tag whatever the file's time.
std::string EntityTag(std::string_view bytes) {
    char tag[24];
    std::snprintf(tag, sizeof tag, "\"%016llx\"", static_cast<unsigned long long>(engine::StableHash(bytes)));
    return tag;
}

// If-None-Match compares weakly: a "W/" prefix is ignored, and "*" matches any tag.
bool AnyTagMatches(std::string_view header, std::string_view tag) {
    while (!header.empty()) {
        std::size_t comma = header.find(',');
        std::string_view item = header.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        if (item.starts_with("W/")) item.remove_prefix(2);
        if (item == "*" || item == tag) return true;
        if (comma == std::string_view::npos) break;
        header.remove_prefix(comma + 1);
    }
    return false;
}

const char* Reason(int status) {
    switch (status) {
    case 400:
        return "bad request";
    case 401:
        return "bad key";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 408:
        return "the request took too long";
    case 413:
        return "the body is too large";
    case 414:
        return "the address is too long";
    case 415:
        return "unsupported content encoding";
    case 431:
        return "the request headers are too large";
    default:
        return status >= 500 ? "server error" : "refused";
    }
}

} // namespace

// Only the first resource root is used; without roots the path is relative to the working
// directory.
std::filesystem::path DefaultMoreGamesDir() {
    const auto& roots = engine::Resources::Roots();
    return roots.empty() ? std::filesystem::path("assets/MoreGames")
                         : std::filesystem::path(roots.front()) / "MoreGames";
}

ServicesServer::ServicesServer(ServerDef def) : def_(std::move(def)) {
    if (def_.moreGamesDir.empty()) def_.moreGamesDir = DefaultMoreGamesDir();
    def_.front.keepAliveMaxCount = def_.keepAliveMaxCount;
    // Bodies are counted on the wire too, so framing and compression cannot stretch the limit far.
    def_.front.maxBodyWireBytes = std::max(def_.front.maxBodyWireBytes, 2 * def_.maxBodyBytes + 16384);
    http_ = std::make_unique<detail::GuardedServer>(def_.front);
}

ServicesServer::~ServicesServer() {
    Stop();
    http_.reset(); // the workers go before the store they write to
}

bool ServicesServer::Bind(std::string& error) {
    store_ = ServerStore::Open(
        StoreDef{.url = def_.database, .dataDir = def_.dataDir, .keepDays = def_.keepDays}, error);
    if (!store_) return false;
    Routes();
    port_ = http_->Bind(def_.host, def_.port, error);
    return port_ > 0;
}

void ServicesServer::Listen() {
    listening_ = true;
    if (!stopRequested_) http_->Serve();
    listening_ = false;
}

void ServicesServer::Stop() {
    stopRequested_ = true;
    if (!http_) return;
    // Listen may be between its check and serving: wait until the server can hear the stop.
    while (listening_ && !http_->is_running())
        std::this_thread::yield();
    http_->Halt();
}

engine::Json ServicesServer::ConfigFor(ServerStore& store, const std::string& player,
                                       std::vector<std::string>* skipped) {
    engine::Json data = DataRemote{};
    std::vector<std::string> layers{ServerStore::kEveryone};
    if (player != ServerStore::kEveryone) layers.push_back(player);
    for (const std::string& who : layers) {
        auto overrides = store.Overrides(who);
        if (!overrides) continue;
        for (const auto& [key, value] : *overrides) {
            std::string why;
            auto checked = CheckStoredOverride(key, value, why);
            if (checked)
                data[key] = *checked;
            else if (skipped)
                skipped->push_back(
                    (who == ServerStore::kEveryone ? "every player" : "player " + Printable(who)) + ": " +
                    why);
        }
    }
    return data;
}

void ServicesServer::Routes() {
    GuardedServer& http = *http_;
    http.set_payload_max_length(def_.maxBodyBytes);
    http.set_keep_alive_max_count(def_.keepAliveMaxCount);
    if (def_.logRequests)
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s %s %d\n", req.method.c_str(),
                         engine::Secrets::RedactUrl(req.target).c_str(), res.status);
        });
    // Every error reply carries a JSON body; a head the front cut short gets its own status.
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            switch (GuardedServer::CurrentFailure()) {
            case ReadFailure::HeadTooLarge:
                res.status = 431;
                break;
            case ReadFailure::Deadline:
                res.status = 408;
                break;
            case ReadFailure::BodyTooLarge:
                res.status = 413;
                break;
            case ReadFailure::None:
                break;
            }
            if (res.body.empty() || res.get_header_value("Content-Type") != "application/json")
                Refuse(res, res.status, Reason(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, "server error");
    });
    // Only POSTs take a body; any other request that brings one is refused before it is read.
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        bool body = req.has_header("Transfer-Encoding") ||
                    std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > 0;
        if (!body || req.method == "POST" || req.method == "PUT" || req.method == "PATCH" ||
            req.method == "DELETE")
            return httplib::Server::HandlerResponse::Unhandled;
        GuardedServer::CloseAfterReply();
        Refuse(res, 400, "a " + req.method + " carries no body");
        return httplib::Server::HandlerResponse::Handled;
    });

    http.Get("/api/remote_config.jsp", [this](const httplib::Request& req, httplib::Response& res) {
        if (!SameKey(req.get_header_value("access-key"), def_.accessKey)) return Refuse(res, 401, "bad key");
        std::string player = req.get_param_value("player_id");
        if (player.empty()) return Refuse(res, 400, "player_id is missing");
        if (!store_->Overrides(ServerStore::kEveryone))
            return Refuse(res, 503, "the database cannot be read");
        engine::Json reply{{"code", "0"}, {"msg", "ok"}, {"data", ConfigFor(*store_, player)}};
        res.set_content(reply.dump(), "application/json");
    });

    auto storeRecord = [this](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader, bool notice) {
        std::string text, key;
        if (!ReadBody(req, res, reader, def_.maxBodyBytes, text) || !IdempotencyKey(req, res, key)) return;
        engine::Json body;
        const TQNetWork::RecordShape* shape = ParseRecord(text, res, body);
        if (!shape) return;
        bool isNotice = shape->type == "CSNotifyUser";
        if (notice && !isNotice) return Refuse(res, 400, "not a user notice");
        if (!notice && isNotice) return Refuse(res, 400, "a user notice goes to /api/user.jsp");
        StoredRecord record{
            .notice = isNotice, .kind = std::string(shape->type), .body = body.dump(), .idempotencyKey = key};
        if (isNotice) {
            record.playerId = body["player_id"].get<std::string>();
            if (record.playerId.find('\0') != std::string::npos)
                return Refuse(res, 400, "player_id holds a NUL");
        } else
            record.clientTime = body["clientTime"].get<std::int64_t>();
        // On the lobby the reply waits for the commit without holding the thread: other requests are
        // read and queued meanwhile, and the commit's thread sends it.
        if (GuardedServer::FinishReply finish = GuardedServer::DeferReply("not stored, send again")) {
            Reply(res, 200, "0", "ok");
            store_->Submit(std::move(record), [finish, log = def_.logRequests](StoreResult result) {
                bool stored = result != StoreResult::Failed;
                if (!stored && log) std::fprintf(stderr, "the record above was not stored: 503 sent\n");
                finish(stored);
            });
            return;
        }
        if (store_->Add(std::move(record)) == StoreResult::Failed)
            return Refuse(res, 503, "not stored, send again");
        Reply(res, 200, "0", "ok");
    };

    // Records only check and queue their body before the commit: short work, served on the lobby.
    http.ServeShort([](std::string_view method, std::string_view path) {
        return method == "POST" && (path == "/" || path == "/api/user.jsp");
    });

    http.Post("/api/user.jsp", [this, storeRecord](const httplib::Request& req, httplib::Response& res,
                                                   const httplib::ContentReader& reader) {
        if (!SameKey(req.get_header_value("access-key"), def_.accessKey)) {
            GuardedServer::CloseAfterReply();
            return Refuse(res, 401, "bad key");
        }
        storeRecord(req, res, reader, true);
    });

    http.Post("/", [this, storeRecord](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        if (!SameKey(req.get_param_value("apikey"), def_.reportKey)) {
            GuardedServer::CloseAfterReply();
            return Refuse(res, 401, "bad key");
        }
        storeRecord(req, res, reader, false);
    });

    // Any other body is read within the limit too before the 404, so no route holds more than it.
    auto nowhere = [this](const httplib::Request& req, httplib::Response& res,
                          const httplib::ContentReader& reader) {
        std::string ignored;
        if (ReadBody(req, res, reader, def_.maxBodyBytes, ignored)) Refuse(res, 404, "not found");
    };
    http.Post(".*", nowhere);
    http.Put(".*", nowhere);
    http.Patch(".*", nowhere);
    http.Delete(".*", nowhere);

    http.Get("/more_game/files/android.xml", [this](const httplib::Request& req, httplib::Response& res) {
        auto list = store_->MoreGamesList();
        if (!list) list = ReadText(def_.moreGamesDir / "android.xml");
        if (!list) return Refuse(res, 404, "no more-games list");
        // HTTP/1.0 may send no Host, and a Host is the client's text: only a plain one is used.
        std::string host = req.get_header_value("Host");
        if (!PlainHost(host)) host = def_.host + ":" + std::to_string(port_);
        std::string base = "http://" + host;
        for (std::size_t at = list->find("{base}"); at != std::string::npos; at = list->find("{base}", at))
            list->replace(at, 6, base);
        res.set_content(*list, "application/xml");
    });

    http.Get(R"(/more_game/icons/([a-z0-9-]+\.png))",
             [this](const httplib::Request& req, httplib::Response& res) {
                 // The pattern admits only plain file names, so the path cannot leave the icon folder.
                 auto icon = ReadText(def_.moreGamesDir / "icons" / req.matches[1].str());
                 if (!icon) return Refuse(res, 404, "no such icon");
                 // A game that kept the icon asks whether it changed: the answer is then a bodiless 304.
                 std::string tag = EntityTag(*icon);
                 res.set_header("ETag", tag);
                 if (AnyTagMatches(req.get_header_value("If-None-Match"), tag)) {
                     res.status = 304;
                     return;
                 }
                 res.set_content(*icon, "image/png");
             });
}

} // namespace services::server
