#pragma once
// Internal to engine/net: plain http:// spoken over a socket of our own. libcurl and the TLS stack it
// links take milliseconds and megabytes to map, and the game's own services are plain http on this
// machine; a run that never meets an https address (or a proxy) never maps them. The exchange keeps
// libcurl's rules as the client sets them: the whole exchange has one deadline, at most five redirects,
// a request that carries a key never leaves its origin, a connection the server keeps open serves the
// next request to the same host and port, and a redirect to https is handed back to the caller for
// libcurl to carry on.

#include "engine/net/http.h"

#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net::detail {

/// "scheme://host:port" in lower case, with the scheme's port made explicit; empty when not http(s).
std::string OriginOf(std::string_view url);

/// True when `url` is an http:// address this exchange can carry: no user name or password in it and no
/// proxy in the environment that libcurl would send it through.
bool PlainHttpApplies(std::string_view url);

/// One request, as the client built it.
struct PlainRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::string> headerLines; // "Name: value", sent as they stand
    std::string body;
    bool chunkedUpload = false;
    std::size_t uploadChunkBytes = 16 * 1024;
    std::size_t maxBodyBytes = 0;
    std::string origin; // set for a request that carries a key: every hop must stay on it
    std::chrono::steady_clock::time_point deadline;
    int redirectsLeft = 5;
};

/// How an exchange ended.
enum class PlainEnd {
    Running,
    Reply,   // a final response arrived whole: status, headers and body are set
    Failed,  // error and message are set
    ToHttps, // a redirect to https: `request` now names it (method and body as the redirect left them)
};

/// One exchange in flight: connect, send, receive, follow redirects. Step() never blocks.
class PlainExchange {
public:
    explicit PlainExchange(PlainRequest request);
    ~PlainExchange();
    PlainExchange(const PlainExchange&) = delete;
    PlainExchange& operator=(const PlainExchange&) = delete;

    /// Moves the exchange on as far as it goes without waiting; returns where it stands.
    PlainEnd Step();

    PlainRequest request; // the hop under way (the last one, once ended)
    long status = 0;
    HttpHeaders headers; // of the final response
    std::string body;
    HttpError error = HttpError::None;
    std::string message;
    std::string refusedRedirect; // where a keyed request was sent off its origin (secrets masked)

private:
    struct Resolution;
    enum class Phase { Resolving, Connecting, Sending, Receiving };

    PlainEnd Fail(HttpError why, std::string text);
    PlainEnd StartHop();
    PlainEnd StartResolving();
    PlainEnd Reconnect();
    PlainEnd Resolve();
    PlainEnd Connect();
    PlainEnd Send();
    PlainEnd Receive();
    PlainEnd OnHeaders();
    PlainEnd OnComplete();
    bool DecodeChunks(); // false on a damaged chunked body
    void CloseSocket();

    Phase phase_ = Phase::Resolving;
    std::string host_; // as written, brackets of an IPv6 literal removed
    std::string port_;
    std::string target_; // path and query
    std::shared_ptr<Resolution> resolution_;
    std::vector<sockaddr_storage> addresses_;
    std::vector<socklen_t> lengths_;
    std::size_t nextAddress_ = 0;
    std::string connectError_;
    int fd_ = -1;
    std::string outgoing_;
    std::size_t sent_ = 0;
    std::string incoming_; // bytes not yet taken as headers or body
    bool headersDone_ = false;
    bool chunked_ = false;
    bool lengthKnown_ = false;
    std::size_t length_ = 0;
    bool noBody_ = false;
    bool peerClosed_ = false;
    bool chunksDone_ = false;
    bool overCap_ = false;
    bool extra_ = false;  // bytes past the reply's end: the connection cannot be kept
    bool http11_ = false; // the reply's version keeps connections open unless it says otherwise
    bool reused_ = false; // the connection is one an earlier exchange left open
    std::string key_;     // "host:port" of the idle connections this one may take or leave
};

} // namespace engine::net::detail
