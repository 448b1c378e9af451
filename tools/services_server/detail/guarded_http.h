#pragma once
// cpp-httplib behind a front that a hostile client cannot exhaust. httplib parses and routes; this
// front owns the connections:
//   - a lobby thread holds every open connection in epoll until a whole request head has arrived, so
//     idle keep-alive and slow clients hold no worker;
//   - a fixed pool of workers serves ready requests; when its bounded queue is full the connection gets
//     a 503 JSON reply at once;
//   - short work is served on the lobby thread itself: a request the server marks as short (by method
//     and path) whose whole head and body have already arrived is parsed and answered there, without
//     waking a worker. Its handler must not block; it may defer its reply to another thread (the
//     commit of a record), and the lobby goes on with other connections meanwhile;
//   - every byte httplib reads passes a stream that caps the head (bytes and lines), caps the body bytes
//     actually read (chunked framing included) and ends the request at its deadline;
//   - the port is bound without SO_REUSEPORT, so a second server on a busy port fails instead of
//     splitting the traffic, and the listen backlog is sized for the pool.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace services::server::detail {

/// Limits of the front.
struct FrontDef {
    int workers = 64;                          // requests served at once
    int queue = 256;                           // ready requests waiting for a worker before a 503
    int maxConnections = 4096;                 // connections held open at once, idle and slow ones included
    std::size_t maxHeadBytes = 16384;          // request line and headers
    int maxHeaderLines = 100;                  // request line and header lines
    std::size_t maxBodyWireBytes = 256 * 1024; // body bytes read off the socket, framing included
    std::chrono::milliseconds requestDeadline{10'000}; // from a request's first byte to its reply sent
    std::chrono::milliseconds keepAliveIdle{5'000};    // a kept connection with nothing to say closes
    std::size_t keepAliveMaxCount = 100;               // requests per connection
    std::size_t shortRequestBytes = 16384;             // head and body of a request served on a lobby
    int lobbies = 2;                                   // threads holding connections, each its share
};

/// Why reading the current request stopped early.
enum class ReadFailure { None, HeadTooLarge, BodyTooLarge, Deadline };

/// The guarded server. Routes are added as on httplib::Server.
class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(FrontDef def);
    ~GuardedServer() override;

    /// Binds host:port (0: any free port); the port, or -1 with `error` set (a busy port is named as such).
    int Bind(const std::string& host, int port, std::string& error);
    /// Serves until Halt (blocking).
    void Serve();
    /// Ends Serve from another thread; connections still open are closed.
    void Halt();
    /// Marks requests as short work (set before Serve): once one has wholly arrived, it is served on the
    /// lobby thread. Their handlers must not block; they answer at once or through DeferReply.
    void ServeShort(std::function<bool(std::string_view method, std::string_view path)> isShort);

    /// Sends the reply of a deferred request: true sends the response the handler filled, false a 503
    /// with the deferral's message (and closes). Call it exactly once, from any thread.
    using FinishReply = std::function<void(bool ok)>;
    /// Defers the reply of the request being served, when it runs on the lobby: the handler fills its
    /// response for success and returns, and its work later calls the function. Empty on a worker, where
    /// the handler blocks instead.
    static FinishReply DeferReply(std::string failure);

    /// Why the request the calling worker serves stopped reading (for its error reply).
    static ReadFailure CurrentFailure();
    /// Closes the calling worker's connection after this reply (the rest of the request was not read).
    static void CloseAfterReply();

    /// The front's own parts: a client connection, a thread that holds connections between requests, and
    /// what a handler on that thread defers its reply through.
    struct Connection;
    class Lobby;
    struct DeferSlot;

private:
    class Pool;
    enum class Served { Again, Close, Deferred };
    bool process_and_close_socket(socket_t sock) override;
    void Work(std::unique_ptr<Connection> connection);
    Served ServeOne(Connection& connection, DeferSlot* slot);
    void Refuse(int fd, int status, const char* msg);

    FrontDef def_;
    int listenFd_ = -1;
    std::atomic<bool> halting_{false};
    std::vector<std::unique_ptr<Lobby>> lobbies_;
    std::size_t nextLobby_ = 0;
    std::unique_ptr<Pool> pool_;
    std::function<bool(std::string_view, std::string_view)> isShort_;
    std::atomic<int> deferred_{0}; // replies deferred and not yet sent: Serve waits for them
};

} // namespace services::server::detail
