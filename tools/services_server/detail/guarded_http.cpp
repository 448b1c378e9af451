#include "tools/services_server/detail/guarded_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace services::server::detail {
namespace {

using Clock = std::chrono::steady_clock;

thread_local ReadFailure tFailure = ReadFailure::None;
thread_local bool tCloseAfter = false;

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

} // namespace

/// One client connection and what was read from it but not yet used.
struct GuardedServer::Connection {
    int fd = -1;
    std::string buffer;
    std::size_t used = 0;
    std::optional<Clock::time_point> firstByte; // of the request now arriving
    Clock::time_point idleSince = Clock::now();
    std::size_t served = 0;
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    bool Buffered() const { return used < buffer.size(); }
};

namespace {

/// What httplib reads and writes through, with the request's limits applied.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(int fd, std::string& buffer, std::size_t& used, const FrontDef& def,
                  Clock::time_point deadline, const std::atomic<bool>& halting)
        : fd_(fd), buffer_(buffer), used_(used), def_(def), deadline_(deadline), halting_(halting) {}

    bool is_readable() const override { return used_ < buffer_.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* ptr, std::size_t size) override {
        if (tFailure != ReadFailure::None) return -1;
        if (used_ >= buffer_.size() && !Fill()) return tFailure == ReadFailure::None ? 0 : -1;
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
        std::size_t sent = 0;
        while (sent < size) {
            ssize_t n = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
            if (Clock::now() >= deadline_ || halting_) return -1;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, MsUntil(deadline_));
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(fd_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(fd_, false, ip, port); }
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
            if (halting_) return false;
            if (Clock::now() >= deadline_) {
                tFailure = ReadFailure::Deadline;
                return false;
            }
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, MsUntil(deadline_));
        }
    }

    int fd_;
    std::string& buffer_;
    std::size_t& used_;
    const FrontDef& def_;
    Clock::time_point deadline_;
    const std::atomic<bool>& halting_;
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
            threads_.emplace_back([this] { Run(); });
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

/// Holds every connection that is not being served, until a whole request head has arrived.
class GuardedServer::Lobby {
public:
    explicit Lobby(GuardedServer& server)
        : server_(server), epoll_(epoll_create1(EPOLL_CLOEXEC)),
          wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        epoll_event event{EPOLLIN, {.fd = wake_}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
        thread_ = std::thread([this] { Run(); });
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
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            incoming_.push_back(std::move(connection));
        }
        Wake();
    }

private:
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
            Adopt();
            if (Clock::now() >= nextSweep) {
                Sweep();
                nextSweep = Clock::now() + std::chrono::milliseconds(100);
            }
        }
        held_.clear();
    }

    void Adopt() {
        std::vector<std::unique_ptr<Connection>> incoming;
        {
            std::lock_guard lock(mutex_);
            incoming.swap(incoming_);
        }
        for (auto& connection : incoming) {
            if (static_cast<int>(held_.size()) >= server_.def_.maxConnections) {
                server_.Refuse(connection->fd, 503, "too many connections");
                continue;
            }
            int fd = connection->fd;
            // Bytes already read ahead (a pipelined request) are served without waiting for more.
            if (connection->Buffered()) {
                Dispatch(std::move(connection));
                continue;
            }
            connection->idleSince = Clock::now();
            connection->firstByte.reset();
            epoll_event event{EPOLLIN | EPOLLRDHUP | EPOLLET, {.fd = fd}};
            if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) continue;
            held_[fd] = std::move(connection);
        }
    }

    // Looks at what the connection has sent without taking it: a whole head goes to a worker.
    void Check(int fd) {
        auto it = held_.find(fd);
        if (it == held_.end()) return;
        const FrontDef& def = server_.def_;
        std::string peek(def.maxHeadBytes + 1, '\0');
        ssize_t n = ::recv(fd, peek.data(), peek.size(), MSG_PEEK | MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Drop(it);
            return;
        }
        if (n < 0) return;
        if (!it->second->firstByte) it->second->firstByte = Clock::now();
        std::string_view seen(peek.data(), static_cast<std::size_t>(n));
        std::size_t lines = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), '\n'));
        bool whole =
            seen.find("\r\n\r\n") != std::string_view::npos || seen.find("\n\n") != std::string_view::npos;
        // Too much head is served too: the worker's stream refuses it with a reply.
        if (whole || seen.size() > def.maxHeadBytes || lines > static_cast<std::size_t>(def.maxHeaderLines)) {
            std::unique_ptr<Connection> connection = std::move(it->second);
            epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
            held_.erase(it);
            Dispatch(std::move(connection));
        }
    }

    void Dispatch(std::unique_ptr<Connection> connection) {
        if (!server_.pool_->TryPush(connection)) server_.Refuse(connection->fd, 503, "the server is busy");
    }

    void Drop(std::unordered_map<int, std::unique_ptr<Connection>>::iterator it) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
        held_.erase(it);
    }

    // Ends connections past their time: a head not whole by its deadline gets 408, an idle one closes.
    void Sweep() {
        const FrontDef& def = server_.def_;
        auto now = Clock::now();
        for (auto it = held_.begin(); it != held_.end();) {
            Connection& c = *it->second;
            bool late = c.firstByte && now - *c.firstByte > def.requestDeadline;
            bool idle = !c.firstByte && now - c.idleSince > def.keepAliveIdle;
            if (!late && !idle) {
                ++it;
                continue;
            }
            if (late) server_.Refuse(c.fd, 408, "the request took too long");
            epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
            it = held_.erase(it);
        }
    }

    GuardedServer& server_;
    int epoll_;
    int wake_;
    std::atomic<bool> stopping_{false}; // written under mutex_
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> incoming_;
    std::unordered_map<int, std::unique_ptr<Connection>> held_;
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
    lobby_ = std::make_unique<Lobby>(*this);
    listen_after_bind();
    // The lobby stops handing work out before the workers go; the workers' last hand-backs then close.
    lobby_->Stop();
    pool_.reset();
    lobby_.reset();
}

void GuardedServer::Halt() {
    halting_ = true;
    stop();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    auto connection = std::make_unique<Connection>();
    connection->fd = sock;
    if (!lobby_ || halting_) return false; // closes with the connection
    lobby_->Hold(std::move(connection));
    return true;
}

void GuardedServer::Work(std::unique_ptr<Connection> connection) {
    for (;;) {
        Clock::time_point start = connection->firstByte.value_or(Clock::now());
        tFailure = ReadFailure::None;
        tCloseAfter = false;
        GuardedStream stream(connection->fd, connection->buffer, connection->used, def_,
                             start + def_.requestDeadline, halting_);
        bool last = connection->served + 1 >= def_.keepAliveMaxCount || halting_;
        bool closed = false;
        bool ok = process_request(stream, last, closed, nullptr);
        ++connection->served;
        if (!ok || closed || last || tCloseAfter || tFailure != ReadFailure::None || halting_) return;
        connection->firstByte.reset();
        if (connection->Buffered()) continue;
        // A client that keeps its connection usually asks again at once: wait a moment before the lobby.
        pollfd p{connection->fd, POLLIN, 0};
        if (::poll(&p, 1, 2) == 1 && (p.revents & POLLIN)) {
            connection->firstByte = Clock::now();
            continue;
        }
        lobby_->Hold(std::move(connection));
        return;
    }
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
