/*
 * Runs an HTTP exchange over a non-blocking socket, moved on by repeated Step calls through
 * resolving, connecting, sending and receiving. StartHop builds the whole request as bytes, then
 * takes an idle connection from the pool or starts a lookup. A followed redirect changes the
 * request and enters StartHop again, while one to https ends here and is handed back to the
 * caller. Failures go through Fail, which closes the socket and records an error that later Steps
 * repeat. The idle pool is shared by all exchanges and has no lock.
 */
#include "engine/net/detail/plain_http.h"

#include "engine/core/log.h"
#include "engine/net/secrets.h"
#include "engine/net/url_text.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::net::detail {
namespace {

// Applies to a header block whose end has not arrived yet.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// Sizes a stack buffer in Receive, so raising it costs stack there.
constexpr std::size_t kReadBytes = 64 * 1024;

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The parts of an http:// address; false when it is not one this exchange speaks.
struct UrlParts {
    std::string scheme;    // lower case
    std::string authority; // as written, without user information
    std::string host;      // brackets of an IPv6 literal removed
    std::string port;      // digits; the scheme's when none is written
    std::string target;    // path and query, "/" at least
    bool userInfo = false;
};

bool SplitUrl(std::string_view url, UrlParts& parts) {
    const std::size_t sep = url.find("://");
    if (sep == std::string_view::npos) return false;
    parts.scheme = Lower(url.substr(0, sep));
    if (parts.scheme != "http" && parts.scheme != "https") return false;
    std::string_view rest = url.substr(sep + 3);
    rest = rest.substr(0, rest.find('#'));
    const std::size_t end = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, end);
    std::string_view target = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    // The last '@' ends the user information, so "a@b@c" has the host "c".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        parts.userInfo = true;
        authority.remove_prefix(at + 1);
    }
    if (authority.empty()) return false;
    parts.authority = std::string(authority);
    std::string_view port;
    // Brackets are handled apart because an IPv6 literal has colons of its own, and only one after
    // the ']' starts a port.
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        parts.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        parts.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (parts.host.empty()) return false;
    if (port.empty()) port = parts.scheme == "https" ? "443" : "80";
    // Five digits at most also keep strtol far from overflow.
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long number = std::strtol(std::string(port).c_str(), nullptr, 10);
    if (number < 1 || number > 65535) return false;
    // Written back from the number, so "080" becomes "80" and equal ports compare equal in pool
    // keys and origins.
    parts.port = std::to_string(number);
    parts.target = target.empty()          ? "/"
                   : target.front() == '?' ? "/" + std::string(target)
                                           : std::string(target);
    return true;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    return h == "localhost" || h == "::1" || h.starts_with("127.");
}

// A proxy libcurl would take from the environment for an http:// address (it reads http_proxy in lower
// case only, then ALL_PROXY in either case).
bool ProxyInEnvironment() {
    // A variable that is set but empty counts as not set.
    for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return true;
    return false;
}

// `location` made absolute against `base` (whose parts are given).
std::string Absolute(std::string_view location, const UrlParts& base) {
    location = location.substr(0, location.find('#'));
    const std::size_t colon = location.find(':');
    const std::size_t slash = location.find_first_of("/?");
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash) && colon > 0 &&
        std::isalpha(static_cast<unsigned char>(location.front())))
        return std::string(location);
    const std::string root = base.scheme + "://" + base.authority;
    // Has to be tested before the single slash, which would match it too and keep the old host.
    if (location.starts_with("//")) return base.scheme + ":" + std::string(location);
    if (location.starts_with("/")) return root + std::string(location);
    const std::string path = base.target.substr(0, base.target.find('?'));
    if (location.starts_with("?")) return root + path + std::string(location);
    return root + path.substr(0, path.rfind('/') + 1) + std::string(location);
}

std::string HeaderName(std::string_view line) {
    return std::string(line.substr(0, line.find(':')));
}

bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return EqualsIgnoringCase(HeaderName(line), name); });
}

// Puts back the brackets SplitUrl removed and leaves out port 80: "::1" with port 8080 gives
// "[::1]:8080".
std::string HostHeader(const UrlParts& parts) {
    const bool v6 = parts.host.find(':') != std::string::npos;
    std::string host = v6 ? "[" + parts.host + "]" : parts.host;
    return parts.port == "80" ? host : host + ":" + parts.port;
}

// Connections a finished exchange left open, for the next request to the same host and port, as
// libcurl keeps them: a request then costs no new handshake. Main thread only, like the client. A server
// closes an idle connection after a few seconds, so one idle longer is not offered again.
struct Idle {
    std::string key; // "host:port"
    // Owned by the pool as long as the entry is in it.
    int fd;
    std::chrono::steady_clock::time_point since;
};
constexpr auto kIdleFor = std::chrono::seconds(4);
constexpr std::size_t kMaxIdle = 8;

std::vector<Idle>& IdlePool() {
    static std::vector<Idle> pool;
    return pool;
}

// An idle connection to `key` that still looks open, or -1.
int TakeIdle(const std::string& key) {
    std::vector<Idle>& pool = IdlePool();
    const auto now = std::chrono::steady_clock::now();
    int found = -1;
    // One pass drops expired entries of any key and picks the first usable match. The picked entry
    // leaves the pool unclosed, and its descriptor then belongs to the caller. Later entries with
    // the same key stay for other requests.
    std::erase_if(pool, [&](const Idle& idle) {
        if (now - idle.since >= kIdleFor) {
            close(idle.fd);
            return true;
        }
        if (found >= 0 || idle.key != key) return false;
        // Readable while idle means the server closed it (or sent what nobody asked for).
        pollfd p{idle.fd, POLLIN, 0};
        // The zero time-out makes this a test that never waits. poll reports hang-ups and errors
        // even though only POLLIN was asked for, so those connections are closed as well.
        if (poll(&p, 1, 0) != 0)
            close(idle.fd);
        else
            found = idle.fd;
        return true;
    });
    return found;
}

// Takes over fd, so the caller must forget its copy. Entries are added at the back, which makes
// the front one the longest idle, and that one is closed when the pool is full.
void PutIdle(const std::string& key, int fd) {
    std::vector<Idle>& pool = IdlePool();
    if (pool.size() >= kMaxIdle) {
        close(pool.front().fd);
        pool.erase(pool.begin());
    }
    pool.push_back({key, fd, std::chrono::steady_clock::now()});
}

} // namespace

std::string OriginOf(std::string_view url) {
    UrlParts parts;
    if (!SplitUrl(url, parts)) return {};
    const std::string host = Lower(parts.host);
    const bool v6 = host.find(':') != std::string::npos;
    return parts.scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + parts.port;
}

bool PlainHttpApplies(std::string_view url) {
    UrlParts parts;
    if (!SplitUrl(url, parts) || parts.scheme != "http" || parts.userInfo) return false;
    // A loopback host applies whatever the environment says; for other hosts one non-empty proxy
    // variable is enough to say no.
    return IsLoopbackHost(parts.host) || !ProxyInEnvironment();
}

// A name looked up on a worker (getaddrinfo blocks); the worker owns a share, so an exchange that ends
// first leaves the answer to nobody.
struct PlainExchange::Resolution {
    // Guards the fields below, which the worker fills while the main thread asks for them.
    std::mutex mutex;
    bool done = false;
    int code = 0;
    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;

    // Meant to run once per object, because the results are appended; StartResolving makes a new
    // Resolution for its second try.
    void Lookup(const std::string& host, const std::string& port, int flags) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = flags | AI_NUMERICSERV;
        addrinfo* list = nullptr;
        const int result = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
        // Locked only after getaddrinfo has returned, so Resolve never waits for the slow lookup
        // while it holds up a frame.
        std::lock_guard lock(mutex);
        code = result;
        for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
            if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
            sockaddr_storage storage{};
            std::memcpy(&storage, a->ai_addr, a->ai_addrlen);
            addresses.push_back(storage);
            // Kept in step with addresses: the same index describes the same address.
            lengths.push_back(a->ai_addrlen);
        }
        if (list != nullptr) freeaddrinfo(list);
        // Set under the same lock as the results, so a reader sees either nothing or the complete
        // answer. It is set after a failure too, with the reason in code.
        done = true;
    }
};

// StartHop can already fail here on an unusable address. Its result is not needed, because the
// first Step finds error set and returns Failed.
PlainExchange::PlainExchange(PlainRequest r) : request(std::move(r)) {
    StartHop();
}

PlainExchange::~PlainExchange() {
    CloseSocket();
}

// Can be called repeatedly: -1 marks "no socket", which prevents closing a descriptor number that
// has since been given to something else.
void PlainExchange::CloseSocket() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

// Setting error is what makes the exchange final, as Step tests it before anything else. Status,
// headers and body keep whatever had arrived.
PlainEnd PlainExchange::Fail(HttpError why, std::string text) {
    CloseSocket();
    error = why;
    message = std::move(text);
    phase_ = Phase::Resolving;
    resolution_.reset();
    return PlainEnd::Failed;
}

// Runs for the first request and again for each redirect followed here, so any state that belongs
// to a single reply has to be reset in it. The redirect budget and the deadline live in request
// and therefore carry over.
PlainEnd PlainExchange::StartHop() {
    CloseSocket();
    UrlParts parts;
    if (!SplitUrl(request.url, parts)) return Fail(HttpError::InvalidRequest, "the address is not usable");
    host_ = parts.host;
    port_ = parts.port;
    target_ = parts.target;
    status = 0;
    headers.clear();
    body.clear();
    incoming_.clear();
    headersDone_ = chunked_ = lengthKnown_ = noBody_ = peerClosed_ = chunksDone_ = overCap_ = false;
    extra_ = http11_ = false;
    length_ = 0;
    sent_ = 0;
    addresses_.clear();
    lengths_.clear();
    nextAddress_ = 0;
    connectError_.clear();

    const bool post = request.method == HttpMethod::Post;
    std::string& out = outgoing_;
    out.clear();
    out += post ? "POST " : "GET ";
    out += target_ + " HTTP/1.1\r\n";
    // HasHeader also finds a bare "Accept:", so such a line suppresses the default and is then
    // dropped by the loop below, and no Accept header goes out at all.
    if (!HasHeader(request.headerLines, "Host")) out += "Host: " + HostHeader(parts) + "\r\n";
    if (!HasHeader(request.headerLines, "Accept")) out += "Accept: */*\r\n";
    for (const std::string& line : request.headerLines) {
        // libcurl's convention, kept: "Name:" with nothing after it drops the header instead of sending it.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && line.find_first_not_of(" \t", colon + 1) == std::string::npos)
            continue;
        out += line + "\r\n";
    }
    if (post) {
        if (!HasHeader(request.headerLines, "Content-Type"))
            out += "Content-Type: application/x-www-form-urlencoded\r\n";
        if (request.chunkedUpload)
            out += "Transfer-Encoding: chunked\r\n";
        else
            out += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    }
    out += "\r\n";
    // Headers and body share one buffer, which lets Reconnect send the same bytes again just by
    // resetting sent_.
    if (post && !request.chunkedUpload) out += request.body;
    if (post && request.chunkedUpload) {
        // At least 1, since a piece of 0 would never advance the loop.
        const std::size_t piece = std::max<std::size_t>(request.uploadChunkBytes, 1);
        // A body of 10 bytes in pieces of 4 goes out as chunks of 4, 4 and 2. The loop never
        // writes an empty chunk, which would end the body early; an empty body gets just the
        // closing one.
        for (std::size_t at = 0; at < request.body.size(); at += piece) {
            const std::size_t n = std::min(piece, request.body.size() - at);
            char size[32];
            // Chunk sizes are hexadecimal, so 26 bytes are announced as "1a".
            std::snprintf(size, sizeof size, "%zx\r\n", n);
            out += size;
            out.append(request.body, at, n);
            out += "\r\n";
        }
        out += "0\r\n\r\n";
    }

    // Lower case, so that "Example" and "example" share their idle connections.
    key_ = Lower(host_) + ":" + port_;
    if (const int fd = TakeIdle(key_); fd >= 0) {
        fd_ = fd;
        // Lets Send and Receive fall back to Reconnect if the server turns out to have dropped
        // this connection.
        reused_ = true;
        resolution_.reset();
        phase_ = Phase::Sending;
        return PlainEnd::Running;
    }
    return StartResolving();
}

PlainEnd PlainExchange::StartResolving() {
    // Cleared here so that the fallback happens at most once per hop: a failure on the new
    // connection is reported, not tried again.
    reused_ = false;
    phase_ = Phase::Resolving;
    resolution_ = std::make_shared<Resolution>();
    // An address written as numbers needs no lookup; a name is looked up on a worker.
    resolution_->Lookup(host_, port_, AI_NUMERICHOST);
    // Can be read without the lock, because the lookup ran on this thread and no worker has a
    // share yet.
    if (resolution_->code != 0) {
        resolution_ = std::make_shared<Resolution>();
        // The worker gets copies of host and port and never touches the exchange, which may be
        // destroyed while the detached thread still runs.
        std::thread([share = resolution_, host = host_, port = port_] {
            share->Lookup(host, port, 0);
        }).detach();
    }
    return PlainEnd::Running;
}

// Call it repeatedly while it returns Running. After Reply or ToHttps the socket is gone and the
// phase still says Receiving, so the caller has to stop there.
PlainEnd PlainExchange::Step() {
    if (error != HttpError::None) return PlainEnd::Failed;
    // One deadline covers all hops; following a redirect does not extend it.
    if (std::chrono::steady_clock::now() >= request.deadline)
        return Fail(HttpError::Timeout, "the exchange took longer than its time-out");
    for (;;) {
        // An unchanged phase means the exchange is waiting for the network or the worker.
        // Reconnect and a followed redirect do change it, so the next connection starts within the
        // same Step.
        const Phase before = phase_;
        PlainEnd end = PlainEnd::Running;
        switch (phase_) {
        case Phase::Resolving:
            end = Resolve();
            break;
        case Phase::Connecting:
            end = Connect();
            break;
        case Phase::Sending:
            end = Send();
            break;
        case Phase::Receiving:
            end = Receive();
            break;
        }
        // Runs on while a phase finishes at once (a loopback connection usually does).
        if (end != PlainEnd::Running || phase_ == before) return end;
    }
}

PlainEnd PlainExchange::Resolve() {
    {
        std::lock_guard lock(resolution_->mutex);
        if (!resolution_->done) return PlainEnd::Running;
        if (resolution_->code != 0)
            return Fail(HttpError::Network,
                        Log::Concat("could not resolve host ", host_, ": ", gai_strerror(resolution_->code)));
        addresses_ = resolution_->addresses;
        lengths_ = resolution_->lengths;
    }
    resolution_.reset();
    phase_ = Phase::Connecting;
    nextAddress_ = 0;
    return PlainEnd::Running;
}

// Has two ways in: an open socket means an earlier connect is still under way, no socket means the
// next address is to be tried.
PlainEnd PlainExchange::Connect() {
    if (fd_ >= 0) {
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, 0) == 0) return PlainEnd::Running;
        int code = 0;
        socklen_t size = sizeof code;
        // A socket becomes writable when connecting succeeds and also when it fails; only SO_ERROR
        // tells which.
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &size);
        if (code == 0) {
            phase_ = Phase::Sending;
            return PlainEnd::Running;
        }
        // Kept for the final message, after which the loop below goes on with the next address.
        connectError_ = std::strerror(code);
        CloseSocket();
    }
    while (nextAddress_ < addresses_.size()) {
        const sockaddr_storage& address = addresses_[nextAddress_];
        const socklen_t length = lengths_[nextAddress_];
        // Advanced before the attempt, so a failed address is not tried twice, even when the
        // failure shows only in a later Step.
        ++nextAddress_;
        // Non-blocking from the start, so connect, send and recv return at once instead of
        // stalling the frame.
        fd_ = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            connectError_ = std::strerror(errno);
            continue;
        }
        const int one = 1;
        // Without this the last small segment of a request could be held back until earlier data
        // is acknowledged.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            phase_ = Phase::Sending;
            return PlainEnd::Running;
        }
        // The socket stays open, and the next Step enters at the top of this method to ask how it
        // went.
        if (errno == EINPROGRESS) return PlainEnd::Running;
        // Read before CloseSocket, since close may change errno.
        connectError_ = std::strerror(errno);
        CloseSocket();
    }
    // Reports the last address's error; "no address" appears when the list was empty.
    return Fail(HttpError::Network,
                Log::Concat("Couldn't connect to server: Failed to connect to ", host_, " port ", port_, ": ",
                            connectError_.empty() ? "no address" : connectError_));
}

PlainEnd PlainExchange::Send() {
    // sent_ survives between Steps, so a request the kernel took only in part goes on where it
    // stopped.
    while (sent_ < outgoing_.size()) {
        // MSG_NOSIGNAL turns writing to a closed connection into an error return instead of a
        // SIGPIPE, which by default ends the process.
        const ssize_t n = send(fd_, outgoing_.data() + sent_, outgoing_.size() - sent_, MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return PlainEnd::Running;
        // A failure here on a kept connection usually means the server closed it while it was
        // idle.
        if (reused_) return Reconnect();
        return Fail(HttpError::Network,
                    Log::Concat("Failed sending data to the peer: ", std::strerror(errno)));
    }
    phase_ = Phase::Receiving;
    return PlainEnd::Running;
}

// Reads until the socket is dry, the reply is complete or something fails. Bytes collect in
// incoming_ until the headers are parsed; afterwards a plain body is appended to body directly,
// and a chunked one goes on through incoming_.
PlainEnd PlainExchange::Receive() {
    char buffer[kReadBytes];
    for (;;) {
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return PlainEnd::Running;
            // Only a kept connection that has not delivered a single reply byte is replaced. Once
            // part of a reply is in, a failure is final.
            if (reused_ && !headersDone_ && incoming_.empty()) return Reconnect();
            return Fail(HttpError::Network, Log::Concat("Recv failure: ", std::strerror(errno)));
        }
        if (n == 0 && reused_ && !headersDone_ && incoming_.empty()) return Reconnect();
        if (n == 0)
            peerClosed_ = true;
        else if (headersDone_ && !chunked_)
            body.append(buffer, static_cast<std::size_t>(n));
        else
            incoming_.append(buffer, static_cast<std::size_t>(n));
        if (!headersDone_) {
            if (PlainEnd end = OnHeaders(); end != PlainEnd::Running) return end;
            // OnHeaders returns Running both for "more needed" and for "parsed", and headersDone_
            // tells the two apart.
            if (!headersDone_) {
                if (peerClosed_) return Fail(HttpError::Network, "Empty reply from server");
                continue;
            }
            // What followed the headers in the same read is the start of the body. The exchange
            // leaves incoming_ empty, which OnComplete requires before it keeps the connection.
            if (!chunked_) body = std::exchange(incoming_, {});
        }
        // False means damaged data only; a chunk that is still incomplete gives true.
        if (chunked_ && !DecodeChunks())
            return Fail(HttpError::Network, "the reply's chunked body is damaged");
        if (overCap_ || body.size() > request.maxBodyBytes) {
            overCap_ = true;
            return Fail(HttpError::TooLarge, "the reply body is larger than the cap");
        }
        // With a length of 5 and 7 bytes received, the body is cut to 5 and extra_ keeps the
        // connection out of the pool, as its stream no longer starts at a reply.
        if (lengthKnown_ && body.size() > length_) { // more than the server said
            body.resize(length_);
            extra_ = true;
        }
        if (noBody_ || chunksDone_ || (lengthKnown_ && body.size() == length_)) return OnComplete();
        if (peerClosed_) {
            // A close is a valid end only when neither a length nor chunks said where the body
            // stops.
            if (chunked_ || lengthKnown_)
                return Fail(HttpError::Network, "transfer closed before the whole body arrived");
            return OnComplete(); // a body that ends with the connection
        }
    }
}

PlainEnd PlainExchange::OnHeaders() {
    for (;;) {
        std::size_t end = incoming_.find("\r\n\r\n");
        std::size_t skip = 4;
        // Line breaks without '\r' are accepted too; whichever blank line comes first ends the
        // block.
        if (const std::size_t bare = incoming_.find("\n\n"); bare != std::string::npos && bare < end) {
            end = bare;
            skip = 2;
        }
        if (end == std::string::npos) {
            if (incoming_.size() > kMaxHeaderBytes)
                return Fail(HttpError::Network, "the reply's headers are too long");
            return PlainEnd::Running;
        }
        const std::string block = incoming_.substr(0, end);
        // What remains is the start of the body or, after an interim reply, the next header block.
        incoming_.erase(0, end + skip);
        headers.clear();
        std::size_t at = 0;
        bool first = true;
        // The "<=" lets even an empty block through once, so it meets the status line test and is
        // refused.
        while (at <= block.size()) {
            std::size_t eol = block.find('\n', at);
            if (eol == std::string::npos) eol = block.size();
            std::string_view line(block.data() + at, eol - at);
            at = eol + 1;
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            if (first) {
                first = false;
                // In "HTTP/1.1 200" the space is at index 8 and the code fills 9 to 11, which
                // makes 12 characters the minimum.
                if (!line.starts_with("HTTP/") || line.size() < 12 || line[8] != ' ')
                    return Fail(HttpError::Network, "the server's reply is not HTTP");
                // Letters in place of the code give 0, which the range test below refuses.
                status = std::strtol(std::string(line.substr(9, 3)).c_str(), nullptr, 10);
                http11_ = line.starts_with("HTTP/1.1");
                if (status < 100 || status > 999)
                    return Fail(HttpError::Network, "the server's reply is not HTTP");
                continue;
            }
            if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                    value.remove_prefix(1);
                headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
            }
        }
        // 101 counts as final. After any other 1xx the loop looks for the next block and clears
        // the interim headers; if that block is not in yet, headersDone_ stays false.
        if (status >= 100 && status < 200 && status != 101)
            continue; // an interim reply: the real one follows
        break;
    }
    headersDone_ = true;
    // Such replies end with their headers; without this flag Receive would wait for a body that
    // never comes.
    noBody_ = status == 204 || status == 304 || status < 200;
    for (const auto& [name, value] : headers) {
        if (EqualsIgnoringCase(name, "Transfer-Encoding") &&
            Lower(value).find("chunked") != std::string::npos)
            chunked_ = true;
        if (EqualsIgnoringCase(name, "Content-Length")) {
            char* endOfNumber = nullptr;
            const unsigned long long n = std::strtoull(value.c_str(), &endOfNumber, 10);
            if (value.empty() || (*endOfNumber != '\0' && *endOfNumber != ' '))
                return Fail(HttpError::Network, "the reply's Content-Length is not a number");
            lengthKnown_ = true;
            length_ = static_cast<std::size_t>(n);
        }
    }
    // Chunk sizes take precedence over a Content-Length, which would otherwise cut the decoded
    // body.
    if (chunked_) lengthKnown_ = false;
    // Refuses by the announced length before the rest is downloaded. Replies without a body are
    // exempt, as a 304 may state the length of what it does not send.
    if (!noBody_ && lengthKnown_ && length_ > request.maxBodyBytes) {
        overCap_ = true;
        return Fail(HttpError::TooLarge, "the reply body is larger than the cap");
    }
    return PlainEnd::Running;
}

// Moves the complete chunks from incoming_ to body and leaves an unfinished one for the next read.
// "5\r\nhello\r\n0\r\n\r\n" appends "hello" and sets chunksDone_.
bool PlainExchange::DecodeChunks() {
    std::size_t at = 0;
    bool ok = true;
    while (!chunksDone_ && !overCap_) {
        const std::size_t eol = incoming_.find('\n', at);
        if (eol == std::string::npos) {
            ok = incoming_.size() - at <= 1024; // a size line is short
            break;
        }
        const std::string line = incoming_.substr(at, eol - at);
        char* endOfNumber = nullptr;
        // Parsing stops at the first character that is not hexadecimal, so an extension is
        // ignored: "1a;x=1" means 26 bytes.
        const unsigned long long size = std::strtoull(line.c_str(), &endOfNumber, 16);
        if (endOfNumber == line.c_str()) {
            ok = false;
            break;
        }
        // If the closing empty line is not in yet, `at` still points to the zero chunk, and the
        // trailers are scanned again after the next read.
        if (size == 0) {
            // The last chunk, then trailers (ignored) up to an empty line.
            for (std::size_t scan = eol + 1, next;
                 (next = incoming_.find('\n', scan)) != std::string::npos;) {
                const std::string_view trailer(incoming_.data() + scan, next - scan);
                scan = next + 1;
                if (trailer.empty() || trailer == "\r") {
                    at = scan;
                    chunksDone_ = true;
                    break;
                }
            }
            break;
        }
        // Compares with the room left instead of adding, because a huge size could wrap the sum.
        // With a cap of 100 and 90 bytes stored, 10 fit and 11 do not. ok stays true, so Receive
        // reports TooLarge rather than damage.
        if (size > request.maxBodyBytes - std::min(body.size(), request.maxBodyBytes)) {
            overCap_ = true;
            break;
        }
        const std::size_t data = eol + 1;
        const std::size_t bytes = static_cast<std::size_t>(size);
        if (incoming_.size() < data + bytes + 2) break; // the chunk and its line break are not all in yet
        if (incoming_.compare(data + bytes, 2, "\r\n") != 0) {
            ok = false;
            break;
        }
        body.append(incoming_, data, bytes);
        at = data + bytes + 2;
    }
    // Erased once after the loop, so the remaining bytes are not shifted for each chunk.
    incoming_.erase(0, at);
    return ok;
}

PlainEnd PlainExchange::Reconnect() {
    // A kept connection the server had closed: the request goes again on a new one.
    CloseSocket();
    // outgoing_ is unchanged, so the same request is sent from its first byte.
    sent_ = 0;
    incoming_.clear();
    return StartResolving();
}

PlainEnd PlainExchange::OnComplete() {
    // A reply that ended where its framing said, on a connection the server keeps, leaves it for the next.
    bool keep = http11_ && !peerClosed_ && !extra_ && incoming_.empty() && (!noBody_ || body.empty());
    for (const auto& [name, value] : headers)
        if (EqualsIgnoringCase(name, "Connection") && Lower(value).find("close") != std::string::npos)
            keep = false;
    if (keep && fd_ >= 0) {
        PutIdle(key_, fd_);
        // The pool owns the descriptor now; without this, CloseSocket would close it under the
        // next user.
        fd_ = -1;
    }
    CloseSocket();
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    std::string location;
    for (const auto& [name, value] : headers)
        if (EqualsIgnoringCase(name, "Location")) location = value;
    while (!location.empty() && (location.back() == ' ' || location.back() == '\t'))
        location.pop_back();
    // Other 3xx codes, and a redirect that names no target, reach the caller as ordinary replies.
    if (!redirect || location.empty()) return PlainEnd::Reply;

    UrlParts here;
    // Cannot fail here, because StartHop has already split the same address.
    SplitUrl(request.url, here);
    const std::string next = Absolute(location, here);
    if (request.redirectsLeft <= 0) return Fail(HttpError::Network, "Number of redirects hit maximum amount");
    --request.redirectsLeft;
    if (!request.origin.empty() && OriginOf(next) != request.origin) {
        refusedRedirect = Secrets::RedactUrl(next);
        return Fail(HttpError::Redirect, "a redirect to " + refusedRedirect +
                                             " leaves the origin of a request that carries a key");
    }
    UrlParts there;
    if (!SplitUrl(next, there))
        return Fail(HttpError::Network, "Unsupported protocol: a redirect to an address that is not http(s)");
    // A 303, and a 301 or 302 after a POST, turn the request into a GET without its body.
    if (status == 303 || (request.method == HttpMethod::Post && (status == 301 || status == 302))) {
        // A 307 or 308 skips this block and repeats the method and body unchanged.
        request.method = HttpMethod::Get;
        request.body.clear();
        request.chunkedUpload = false;
    }
    // Credentials go to the host they were meant for only.
    if (!EqualsIgnoringCase(here.host, there.host))
        std::erase_if(request.headerLines, [](const std::string& line) {
            const std::string name = HeaderName(line);
            return EqualsIgnoringCase(name, "Authorization") || EqualsIgnoringCase(name, "Cookie");
        });
    // Set before the https return, so the caller can continue from request with the new address,
    // method and headers.
    request.url = next;
    if (there.scheme == "https") return PlainEnd::ToHttps;
    return StartHop();
}

} // namespace engine::net::detail
