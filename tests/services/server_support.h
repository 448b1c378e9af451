#pragma once
// The services server for tests: in-process on a free port, or the real binary started as a child.

#include "services/config_sdk.h"
#include "tools/services_server/services_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace services_test {

/// The server on its own thread, with the build's keys, for the length of a test.
class InProcessServer {
public:
    explicit InProcessServer(const std::filesystem::path& dataDir)
        : server_({.dataDir = dataDir,
                   .port = 0,
                   .accessKey = services::ConfigSdk::endpoints().accessKey,
                   .reportKey = services::ConfigSdk::reportConfigs(),
                   // A client that keeps its connections must not hold the shutdown until their time-out.
                   .keepAliveMaxCount = 1}) {
        std::string error;
        ok_ = server_.Bind(error);
        if (!ok_) return;
        thread_ = std::thread([this] { server_.Listen(); });
    }
    ~InProcessServer() {
        server_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Ok() const { return ok_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.Port()); }
    services::server::ServicesServer& Server() { return server_; }

private:
    services::server::ServicesServer server_;
    std::thread thread_;
    bool ok_ = false;
};

/// build/bin/inkguard-services started with --port 0; its port is read from what it prints.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataDir) {
        std::string binary = std::string(INK_BINARY_DIR) + "/bin/inkguard-services";
        std::string out = (dataDir / "server.out").string();
        std::string data = dataDir.string();
        std::filesystem::create_directories(dataDir);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* argv[] = {binary.c_str(), "--data-dir", data.c_str(), "--port", "0", nullptr};
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(out);
            std::string line;
            if (std::getline(in, line) && line.rfind(':') != std::string::npos &&
                line.find('\n') == std::string::npos)
                port_ = std::atoi(line.substr(line.rfind(':') + 1).c_str());
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // A connection the client keeps open holds a clean shutdown until its time-out: do not wait for it.
        int status = 0;
        for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    bool Ok() const { return port_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

} // namespace services_test
