#include "tools/services_server/detail/guarded_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

namespace services::server::detail {
namespace {

using Clock = std::chrono::steady_clock;

thread_local ReadFailure tFailure = ReadFailure::None;
thread_local bool tCloseAfter = false;

// Set while a lobby serves a request, for DeferReply.
thread_local GuardedServer::DeferSlot* tDeferSlot = nullptr;

// Accepted sockets are handed to the lobby at once; the pool is the front's own.
class InlineQueue final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

void Address(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int got = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                   : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&address);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (address.ss_family == AF_INET6) {
        auto* in = reinterpret_cast<sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

int MsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 100));
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// A request that has wholly arrived in `seen`, with a plain body: the parts the lobby decides by.
struct WholeRequest {
    std::string_view method, path;
};

// Where a chunked body starting at `at` ends (after its last chunk and trailer), when all of it is in
// `seen`; npos when it is not, or is not plainly framed.
std::size_t ChunkedEnd(std::string_view seen, std::size_t at) {
    for (;;) {
        std::size_t lineEnd = seen.find("\r\n", at);
        if (lineEnd == std::string_view::npos || lineEnd == at || lineEnd - at > 16)
            return std::string_view::npos;
        std::size_t size = 0;
        for (char c : seen.substr(at, lineEnd - at)) {
            int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                    : -1;
            if (digit < 0) return std::string_view::npos; // extensions and oddities go to a worker
            size = size * 16 + static_cast<std::size_t>(digit);
        }
        at = lineEnd + 2;
        if (size == 0) break;
        if (seen.size() < at + size + 2 || seen.substr(at + size, 2) != "\r\n") return std::string_view::npos;
        at += size + 2;
    }
    // No trailer: the last chunk is followed by the empty line at once.
    return seen.substr(at, 2) == "\r\n" ? at + 2 : std::string_view::npos;
}

// The request at the start of `seen` when its head and its whole body are there, and nothing in it would
// make serving it wait: a body of one Content-Length, or chunked, uncompressed, no "100 Continue" to answer.
std::optional<WholeRequest> Whole(std::string_view seen) {
    std::size_t headEnd = seen.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return std::nullopt;
    std::string_view head = seen.substr(0, headEnd + 2);
    std::size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    std::size_t space = line.find(' ');
    std::size_t space2 = space == std::string_view::npos ? space : line.find(' ', space + 1);
    if (space2 == std::string_view::npos) return std::nullopt;
    WholeRequest request{line.substr(0, space), line.substr(space + 1, space2 - space - 1)};
    request.path = request.path.substr(0, request.path.find('?'));
    std::size_t body = 0;
    bool lengthSeen = false, chunked = false;
    for (std::size_t at = lineEnd + 2; at < head.size();) {
        std::size_t end = head.find("\r\n", at);
        std::string_view header = head.substr(at, end - at);
        at = end + 2;
        std::size_t colon = header.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        std::string_view name = header.substr(0, colon);
        std::string_view value = header.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        if (SameName(name, "Content-Encoding") || SameName(name, "Expect")) return std::nullopt;
        if (SameName(name, "Transfer-Encoding")) {
            if (chunked || !SameName(value, "chunked")) return std::nullopt;
            chunked = true;
        }
        if (SameName(name, "Content-Length")) {
            if (lengthSeen || value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            lengthSeen = true;
            body = std::strtoul(std::string(value).c_str(), nullptr, 10);
        }
    }
    if (chunked && lengthSeen) return std::nullopt;
    std::size_t end = chunked ? ChunkedEnd(seen, headEnd + 4) : headEnd + 4 + body;
    if (end == std::string_view::npos || seen.size() < end) return std::nullopt;
    return request;
}

// Sends `out` whole and empties it; waits for room until `until` (none: only what the socket takes at
// once). False when not all of it went.
bool SendOut(int fd, std::string& out, std::optional<Clock::time_point> until,
             const std::atomic<bool>& halting) {
    std::size_t sent = 0;
    while (sent < out.size()) {
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
        if (!until || Clock::now() >= *until || halting) break;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, MsUntil(*until));
    }
    bool whole = sent == out.size();
    out.clear();
    return whole;
}

} // namespace

/// One client connection and what was read from it but not yet used.
struct GuardedServer::Connection {
    int fd = -1;
    std::string buffer;
    std::size_t used = 0;
    std::string out; // the reply being written, sent whole (one segment for a small reply)
    std::optional<Clock::time_point> firstByte; // of the request now arriving
    Clock::time_point idleSince = Clock::now();
    std::size_t served = 0;
    std::size_t lobby = 0; // the lobby that holds it between requests
    // A reply deferred by its handler: the connection stays in its lobby, which reads nothing more from
    // it until the work reports back.
    bool awaiting = false;
    bool missed = false;     // it had something to say while awaiting
    bool closeAfter = false; // the awaited reply is the last
    std::string failure;     // the 503's message if the work fails
    // Both ends' addresses, asked of the system once per connection rather than once per request.
    struct Ends {
        std::string peerIp, localIp;
        int peerPort = 0, localPort = 0;
    };
    std::optional<Ends> ends;
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    bool Buffered() const { return used < buffer.size(); }
    const Ends& Addresses() {
        if (!ends) {
            ends.emplace();
            Address(fd, true, ends->peerIp, ends->peerPort);
            Address(fd, false, ends->localIp, ends->localPort);
        }
        return *ends;
    }
};

struct GuardedServer::DeferSlot {
    GuardedServer* server = nullptr;
    Lobby* lobby = nullptr;
    Connection* connection = nullptr;
    bool taken = false;
};

namespace {

/// What httplib reads and writes through, with the request's limits applied. What httplib writes is
/// gathered and sent by Flush, so a reply's head and body leave in one send instead of two. On the lobby
/// (`mayWait` false) the stream never waits: what has not arrived is not there, and a reply the socket
/// does not take at once is not sent (the client is not reading; the connection closes).
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(GuardedServer::Connection& connection, const FrontDef& def, Clock::time_point deadline,
                  const std::atomic<bool>& halting, bool mayWait)
        : connection_(connection), fd_(connection.fd), buffer_(connection.buffer), used_(connection.used),
          def_(def), deadline_(deadline), halting_(halting), mayWait_(mayWait) {}

    bool is_readable() const override { return used_ < buffer_.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, std::size_t size) override {
        if (tFailure != ReadFailure::None) return -1;
        // A client may wait for what was written so far (a "100 Continue") before it sends more.
        if (used_ >= buffer_.size() && (!Flush() || !Fill())) return tFailure == ReadFailure::None ? 0 : -1;
        std::size_t n = std::min(size, buffer_.size() - used_);
        const char* from = buffer_.data() + used_;
        std::size_t headPart = 0;
        while (inHead_ && headPart < n) {
            char c = from[headPart++];
            if (++headBytes_ > def_.maxHeadBytes) return Fail(ReadFailure::HeadTooLarge);
            if (c == '\r') continue;
            if (c != '\n') {
                ++lineLength_;
                continue;
            }
            if (++lines_ > def_.maxHeaderLines) return Fail(ReadFailure::HeadTooLarge);
            if (lineLength_ == 0 && lines_ > 1) inHead_ = false;
            lineLength_ = 0;
        }
        bodyBytes_ += n - headPart;
        if (bodyBytes_ > def_.maxBodyWireBytes) return Fail(ReadFailure::BodyTooLarge);
        std::memcpy(ptr, from, n);
        used_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        connection_.out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }

    /// Sends what was written; false when the peer is gone or the deadline passed first.
    bool Flush() {
        return SendOut(fd_, connection_.out, mayWait_ ? std::optional(deadline_) : std::nullopt, halting_);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.Addresses().peerIp;
        port = connection_.Addresses().peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = connection_.Addresses().localIp;
        port = connection_.Addresses().localPort;
    }
    socket_t socket() const override { return fd_; }

private:
    ssize_t Fail(ReadFailure why) {
        tFailure = why;
        return -1;
    }

    // Waits for more bytes until the deadline; false at its end, on halt or when the peer is gone.
    bool Fill() {
        buffer_.clear();
        used_ = 0;
        char chunk[8192];
        for (;;) {
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                buffer_.assign(chunk, static_cast<std::size_t>(n));
                return true;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
            if (halting_ || !mayWait_) return false;
            if (Clock::now() >= deadline_) {
                tFailure = ReadFailure::Deadline;
                return false;
            }
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, MsUntil(deadline_));
        }
    }

    GuardedServer::Connection& connection_;
    int fd_;
    std::string& buffer_;
    std::size_t& used_;
    const FrontDef& def_;
    Clock::time_point deadline_;
    const std::atomic<bool>& halting_;
    bool mayWait_;
    bool inHead_ = true;
    std::size_t headBytes_ = 0;
    std::size_t lineLength_ = 0;
    int lines_ = 0;
    std::size_t bodyBytes_ = 0;
};

} // namespace

/// The workers and their bounded queue of ready connections.
class GuardedServer::Pool {
public:
    Pool(GuardedServer& server, int workers, std::size_t bound) : server_(server), bound_(bound) {
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] {
                pthread_setname_np(pthread_self(), "http-worker");
                Run();
            });
    }
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    /// Queues a ready connection; false (and it is handed back) when the queue is full.
    bool TryPush(std::unique_ptr<Connection>& connection) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.size() >= bound_ || stopping_) return false;
            queue_.push_back(std::move(connection));
        }
        ready_.notify_one();
        return true;
    }

private:
    void Run() {
        for (;;) {
            std::unique_ptr<Connection> connection;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_) return; // queued connections close with the queue
                connection = std::move(queue_.front());
                queue_.pop_front();
            }
            server_.Work(std::move(connection));
        }
    }

    GuardedServer& server_;
    std::size_t bound_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<Connection>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

/// Holds connections that are not being served by a worker, until a whole request head has arrived;
/// serves short requests itself and sends their deferred replies.
class GuardedServer::Lobby {
public:
    Lobby(GuardedServer& server, std::size_t index)
        : server_(server), index_(index), epoll_(epoll_create1(EPOLL_CLOEXEC)),
          wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
          peek_(std::max(server.def_.maxHeadBytes + 1, server.def_.shortRequestBytes)) {
        epoll_event event{EPOLLIN, {.fd = wake_}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
        thread_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "http-lobby");
            Run();
        });
    }
    ~Lobby() {
        Stop();
        ::close(epoll_);
        ::close(wake_);
    }
    /// Closes every held connection; what is handed over afterwards is closed at once.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        Wake();
        thread_.join();
        incoming_.clear();
    }
    /// Takes a connection (new, or back from a worker) to wait for its next request.
    void Hold(std::unique_ptr<Connection> connection) {
        connection->lobby = index_;
        bool first;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            first = incoming_.empty() && finished_.empty();
            incoming_.push_back(std::move(connection));
        }
        // The lobby takes everything queued when it wakes: one wake-up serves a run of hand-backs.
        if (first) Wake();
    }
    /// The work of a deferred reply is done (from any thread): the lobby sends the reply.
    void Finished(Connection* connection, bool ok) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            if (!stopping_) {
                first = incoming_.empty() && finished_.empty();
                finished_.push_back({connection, ok});
            }
        }
        if (first) Wake();
        server_.deferred_.fetch_sub(1, std::memory_order_release); // the last use of this lobby
    }

private:
    struct Done {
        Connection* connection;
        bool ok;
    };
    using Held = std::unordered_map<int, std::unique_ptr<Connection>>::iterator;

    void Wake() {
        std::uint64_t one = 1;
        [[maybe_unused]] auto ignored = ::write(wake_, &one, sizeof one);
    }

    void Run() {
        std::vector<epoll_event> events(256);
        auto nextSweep = Clock::now();
        while (!stopping_) {
            int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 100);
            for (int i = 0; i < n; ++i) {
                int fd = events[static_cast<std::size_t>(i)].data.fd;
                if (fd == wake_) {
                    std::uint64_t count;
                    [[maybe_unused]] auto ignored = ::read(wake_, &count, sizeof count);
                    continue;
                }
                Check(fd);
            }
            TakeQueued();
            if (Clock::now() >= nextSweep) {
                Sweep();
                nextSweep = Clock::now() + std::chrono::milliseconds(100);
            }
        }
        held_.clear();
    }

    void TakeQueued() {
        std::vector<std::unique_ptr<Connection>> incoming;
        std::vector<Done> finished;
        {
            std::lock_guard lock(mutex_);
            incoming.swap(incoming_);
            finished.swap(finished_);
        }
        for (const Done& done : finished)
            Reply(done);
        for (auto& connection : incoming)
            Adopt(std::move(connection));
    }

    void Adopt(std::unique_ptr<Connection> connection) {
        if (static_cast<int>(held_.size()) >= server_.def_.maxConnections) {
            server_.Refuse(connection->fd, 503, "too many connections");
            return;
        }
        int fd = connection->fd;
        // Bytes already read ahead (a pipelined request) are served without waiting for more.
        if (connection->Buffered()) {
            Dispatch(std::move(connection));
            return;
        }
        connection->idleSince = Clock::now();
        connection->firstByte.reset();
        epoll_event event{EPOLLIN | EPOLLRDHUP | EPOLLET, {.fd = fd}};
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) return;
        held_[fd] = std::move(connection);
    }

    // Sends a deferred reply; the connection then waits for its next request here, as any other.
    void Reply(const Done& done) {
        Held it = held_.find(done.connection->fd);
        if (it == held_.end() || it->second.get() != done.connection) return;
        Connection& connection = *done.connection;
        connection.awaiting = false;
        if (!done.ok) {
            connection.out.clear();
            server_.Refuse(connection.fd, 503, connection.failure.c_str());
            Drop(it);
            return;
        }
        if (!SendOut(connection.fd, connection.out, std::nullopt, server_.halting_) ||
            connection.closeAfter) {
            Drop(it);
            return;
        }
        connection.idleSince = Clock::now();
        // What arrived meanwhile raised no new event: look at it now.
        if (connection.Buffered())
            Dispatch(Release(it));
        else if (std::exchange(connection.missed, false))
            Check(connection.fd);
    }

    // Looks at what the connection has sent without taking it: a whole head goes to a worker, a whole
    // short request is served here.
    void Check(int fd) {
        Held it = held_.find(fd);
        if (it == held_.end()) return;
        if (it->second->awaiting) {
            it->second->missed = true;
            return;
        }
        const FrontDef& def = server_.def_;
        ssize_t n = ::recv(fd, peek_.data(), peek_.size(), MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Drop(it);
            return;
        }
        if (n < 0) return;
        if (!it->second->firstByte) it->second->firstByte = Clock::now();
        std::string_view seen(peek_.data(), static_cast<std::size_t>(n));
        std::size_t lines = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), '\n'));
        bool whole =
            seen.find("\r\n\r\n") != std::string_view::npos || seen.find("\n\n") != std::string_view::npos;
        // Too much head is served too: the worker's stream refuses it with a reply.
        if (whole || seen.size() > def.maxHeadBytes || lines > static_cast<std::size_t>(def.maxHeaderLines)) {
            std::optional<WholeRequest> request = whole && server_.isShort_ ? Whole(seen) : std::nullopt;
            if (request && server_.isShort_(request->method, request->path))
                ServeHere(it);
            else
                Dispatch(Release(it));
        }
    }

    // Serves a short request here. The connection stays held unless it closes or more has been read than
    // this request (a worker goes on with it); a deferred reply is sent once its work reports back.
    void ServeHere(Held it) {
        Connection& connection = *it->second;
        DeferSlot slot{&server_, this, &connection};
        switch (server_.ServeOne(connection, &slot)) {
        case Served::Close:
            Drop(it);
            return;
        case Served::Deferred:
            return;
        case Served::Again:
            connection.idleSince = Clock::now();
            if (connection.Buffered()) Dispatch(Release(it));
            return;
        }
    }

    std::unique_ptr<Connection> Release(Held it) {
        std::unique_ptr<Connection> connection = std::move(it->second);
        epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
        held_.erase(it);
        return connection;
    }

    void Dispatch(std::unique_ptr<Connection> connection) {
        if (!server_.pool_->TryPush(connection)) server_.Refuse(connection->fd, 503, "the server is busy");
    }

    void Drop(Held it) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
        held_.erase(it);
    }

    // Ends connections past their time: a head not whole by its deadline gets 408, an idle one closes.
    // One awaiting its reply is the work's to end.
    void Sweep() {
        const FrontDef& def = server_.def_;
        auto now = Clock::now();
        for (auto it = held_.begin(); it != held_.end();) {
            Connection& c = *it->second;
            bool late = c.firstByte && now - *c.firstByte > def.requestDeadline;
            bool idle = !c.firstByte && now - c.idleSince > def.keepAliveIdle;
            if (c.awaiting || (!late && !idle)) {
                ++it;
                continue;
            }
            if (late) server_.Refuse(c.fd, 408, "the request took too long");
            epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
            it = held_.erase(it);
        }
    }

    GuardedServer& server_;
    std::size_t index_;
    int epoll_;
    int wake_;
    std::atomic<bool> stopping_{false}; // written under mutex_
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> incoming_;
    std::vector<Done> finished_;
    std::unordered_map<int, std::unique_ptr<Connection>> held_;
    std::vector<char> peek_; // what Check looks at, kept between calls
    std::thread thread_;
};

GuardedServer::GuardedServer(FrontDef def) : def_(def) {
    new_task_queue = [] { return new InlineQueue; };
    // Only SO_REUSEADDR (a port in TIME_WAIT may be taken again), never SO_REUSEPORT: a live server keeps
    // its port to itself.
    set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd_ = sock;
    });
}

GuardedServer::~GuardedServer() {
    Halt();
}

ReadFailure GuardedServer::CurrentFailure() {
    return tFailure;
}

void GuardedServer::CloseAfterReply() {
    tCloseAfter = true;
}

int GuardedServer::Bind(const std::string& host, int port, std::string& error) {
    int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        // httplib does not keep the reason: ask the system once more to name it.
        std::string why = "the address cannot be bound";
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        int yes = 1;
        setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (probe >= 0 && inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1 &&
            ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            why = errno == EADDRINUSE ? "the port is in use (is another inkguard-services running?)"
                                      : std::strerror(errno);
        if (probe >= 0) ::close(probe);
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + why;
        return -1;
    }
    // httplib listens with a backlog of 5; a second listen() only resizes it, to what the pool can take.
    if (listenFd_ >= 0) ::listen(listenFd_, def_.workers + def_.queue);
    return bound;
}

void GuardedServer::Serve() {
    if (halting_) return;
    pool_ = std::make_unique<Pool>(*this, def_.workers, static_cast<std::size_t>(def_.queue));
    for (int i = 0; i < std::max(1, def_.lobbies); ++i)
        lobbies_.push_back(std::make_unique<Lobby>(*this, lobbies_.size()));
    listen_after_bind();
    // The lobbies stop handing work out before the workers go; the workers' last hand-backs then close.
    for (auto& lobby : lobbies_)
        lobby->Stop();
    // Deferred work reports back to its lobby: wait for what is still out (it always reports).
    while (deferred_.load(std::memory_order_acquire) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pool_.reset();
    lobbies_.clear();
}

void GuardedServer::Halt() {
    halting_ = true;
    stop();
}

void GuardedServer::ServeShort(std::function<bool(std::string_view, std::string_view)> isShort) {
    isShort_ = std::move(isShort);
}

GuardedServer::FinishReply GuardedServer::DeferReply(std::string failure) {
    DeferSlot* slot = tDeferSlot;
    if (!slot || slot->taken) return {};
    slot->taken = true;
    slot->connection->failure = std::move(failure);
    Lobby* lobby = slot->lobby;
    Connection* connection = slot->connection;
    slot->server->deferred_.fetch_add(1, std::memory_order_relaxed);
    return [lobby, connection](bool ok) { lobby->Finished(connection, ok); };
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<Connection>();
    connection->fd = sock;
    if (lobbies_.empty() || halting_) return false; // closes with the connection
    // Only the accepting thread calls this: the count needs no lock.
    lobbies_[nextLobby_++ % lobbies_.size()]->Hold(std::move(connection));
    return true;
}

void GuardedServer::Work(std::unique_ptr<Connection> connection) {
    for (;;) {
        if (ServeOne(*connection, nullptr) != Served::Again) return;
        if (connection->Buffered()) continue;
        // A client that keeps its connection usually asks again at once: wait a moment before the lobby.
        pollfd p{connection->fd, POLLIN, 0};
        if (::poll(&p, 1, 2) == 1 && (p.revents & POLLIN)) {
            connection->firstByte = Clock::now();
            continue;
        }
        Lobby& lobby = *lobbies_[connection->lobby];
        lobby.Hold(std::move(connection));
        return;
    }
}

GuardedServer::Served GuardedServer::ServeOne(Connection& connection, DeferSlot* slot) {
    Clock::time_point start = connection.firstByte.value_or(Clock::now());
    tFailure = ReadFailure::None;
    tCloseAfter = false;
    tDeferSlot = slot;
    GuardedStream stream(connection, def_, start + def_.requestDeadline, halting_, slot == nullptr);
    bool last = connection.served + 1 >= def_.keepAliveMaxCount || halting_;
    bool closed = false;
    bool ok = process_request(stream, last, closed, nullptr);
    tDeferSlot = nullptr;
    ++connection.served;
    connection.firstByte.reset();
    bool close = !ok || closed || last || tCloseAfter || tFailure != ReadFailure::None || halting_;
    if (slot && slot->taken) {
        connection.awaiting = true;
        connection.closeAfter = close;
        return Served::Deferred;
    }
    return stream.Flush() && !close ? Served::Again : Served::Close;
}

void GuardedServer::Refuse(int fd, int status, const char* msg) {
    // Read what the client sent, so closing sends a FIN it can read the reply before, not a reset.
    char sink[16384];
    while (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
    std::string body = std::string(R"({"code":")") + std::to_string(status) + R"(","msg":")" + msg + "\"}";
    std::string reply =
        "HTTP/1.1 " + std::to_string(status) + (status == 503 ? " Service Unavailable" : " Request Timeout") +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    [[maybe_unused]] auto ignored = ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(fd, SHUT_WR);
}

} // namespace services::server::detail
