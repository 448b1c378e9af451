#pragma once
// What the services-server tests share: the server in-process or as the binary, one PostgreSQL cluster
// for the whole test binary, and a raw HTTP client that sends exactly the bytes it is given.

#include "tests/support/postgres_cluster.h"
#include "tests/support/temp_dir.h"
#include "tools/services_server/services_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace services_server_test {

inline constexpr const char* kAccessKey = "0a1b2c3d-0000-4000-8000-00000000test";
inline constexpr const char* kReportKey = "test-report-key";

/// The cluster every test of this binary shares; each test makes its own database in it.
inline support::PostgresCluster& Cluster() {
    static support::PostgresCluster cluster;
    return cluster;
}

/// A fresh PostgreSQL database for one test; empty (and the reason in `why`) when there is none.
inline std::string FreshDatabase(std::string& why) {
    static int next = 0;
    if (!Cluster().Ok()) {
        why = Cluster().Error();
        return "";
    }
    std::string url = Cluster().NewDatabase("t" + std::to_string(::getpid()) + "_" + std::to_string(next++));
    if (url.empty()) why = "CREATE DATABASE failed";
    return url;
}

/// A connected socket to 127.0.0.1:port (-1 when refused).
inline int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct RawReply {
    int status = 0; // 0: no reply
    std::string head;
    std::string body;
};

/// Reads one reply from `fd` (by its Content-Length, or to the end); status 0 when none came in time.
inline RawReply ReadReply(int fd, int timeoutMs = 10000) {
    RawReply reply;
    std::string data;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t at = data.find("Content-Length: ");
            std::size_t length = at < end ? std::strtoul(data.c_str() + at + 16, nullptr, 10) : 0;
            if (data.size() >= end + 4 + length) {
                reply.head = data.substr(0, end);
                reply.body = data.substr(end + 4, length);
                reply.status = std::atoi(data.c_str() + 9);
                return reply;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return reply;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return reply;
        char chunk[65536];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return reply;
        data.append(chunk, static_cast<std::size_t>(n));
    }
}

/// Sends all of `bytes` (as far as the server takes them) on a new connection and reads the reply.
inline RawReply Exchange(int port, const std::string& bytes) {
    int fd = Connect(port);
    if (fd < 0) return {};
    // The server may answer and close before it has read everything: the rest is then simply not sent.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    RawReply reply = ReadReply(fd);
    ::close(fd);
    return reply;
}

/// A POST of `body` to `path` with extra header lines (each ending in \r\n).
inline std::string Post(const std::string& path, const std::string& body, const std::string& headers = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

/// An event-log record body.
inline std::string LoadRecord(long long clientTime = 1, int level = 1) {
    return R"({"clientTime":)" + std::to_string(clientTime) + R"(,"timeLoadGame":5,"level":)" +
           std::to_string(level) + "}";
}

/// The server on its own thread for the length of a test.
class ServerThread {
public:
    explicit ServerThread(services::server::ServerDef def) : server_(Complete(std::move(def))) {
        ok_ = server_.Bind(error_);
        if (ok_) thread_ = std::thread([this] { server_.Listen(); });
    }
    ~ServerThread() {
        server_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    int Port() const { return server_.Port(); }
    services::server::ServicesServer& Server() { return server_; }

private:
    static services::server::ServerDef Complete(services::server::ServerDef def) {
        def.port = 0;
        def.accessKey = kAccessKey;
        def.reportKey = kReportKey;
        return def;
    }
    services::server::ServicesServer server_;
    std::thread thread_;
    std::string error_;
    bool ok_ = false;
};

/// build/bin/inkguard-services as a child with the test keys; waits for its "listening on" line.
class ServerBinary {
public:
    ServerBinary(const std::filesystem::path& dir, std::vector<std::string> args) {
        std::filesystem::create_directories(dir);
        out_ = dir / "out";
        err_ = dir / "err";
        pid_ = Spawn(args, out_, err_);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(out_);
            std::string line;
            if (std::getline(in, line) && !in.eof() && line.rfind(':') != std::string::npos)
                port_ = std::atoi(line.substr(line.rfind(':') + 1).c_str());
            int status = 0;
            if (port_ == 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerBinary() { Kill(SIGKILL); }
    bool Ok() const { return port_ > 0; }
    int Port() const { return port_; }
    /// The exit status when it ended before listening.
    int Exit() const { return exit_; }
    std::string Stderr() const {
        std::ifstream in(err_);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    /// Runs the binary to its end (a command such as "config show"): exit status, output and errors.
    static int Run(const std::filesystem::path& dir, std::vector<std::string> args,
                   std::string* out = nullptr, std::string* err = nullptr) {
        std::filesystem::create_directories(dir);
        pid_t pid = Spawn(args, dir / "run.out", dir / "run.err");
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        auto read = [](const std::filesystem::path& file) {
            std::ifstream in(file);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        if (out) *out = read(dir / "run.out");
        if (err) *err = read(dir / "run.err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& out,
                       const std::filesystem::path& err) {
        std::string binary = std::string(INK_BINARY_DIR) + "/bin/inkguard-services";
        args.insert(args.begin(), binary);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{std::string("INKGUARD_SERVICES_ACCESS_KEY=") + kAccessKey,
                                     std::string("INKGUARD_SERVICES_REPORT_KEY=") + kReportKey};
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("INKGUARD_SERVICES_")) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    pid_t pid_ = 0;
    int port_ = 0;
    int exit_ = -1;
    std::filesystem::path out_, err_;
};

} // namespace services_server_test
