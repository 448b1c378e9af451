#pragma once
// A cpp-httplib server on a free loopback port, run on its own thread for the length of one test.

#include <httplib.h>

#include <string>
#include <thread>

namespace engine::testing {

class LoopbackServer {
public:
    /// Binds a free port (already listening, so clients may connect at once); add handlers, then Start().
    LoopbackServer() {
        // One request per connection: a client that keeps its connections (the process-wide one) must
        // not hold the server's shutdown until the keep-alive time-out.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~LoopbackServer() {
        // A stop that comes before the server thread runs would be lost and the join would hang.
        while (thread_.joinable() && !server_.is_running())
            std::this_thread::yield();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return server_; }
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace engine::testing
