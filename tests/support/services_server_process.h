#pragma once
// The local services server binary on a free port for one test, killed when the object goes; its address
// comes from the line it prints when it listens.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace support {

class ServicesServerProcess {
public:
    explicit ServicesServerProcess(const std::filesystem::path& dataDir) {
        std::filesystem::create_directories(dataDir);
        std::string command = std::string(INK_BINARY_DIR) + "/bin/inkguard-services --port 0 --data-dir " +
                              dataDir.string() + " & echo $!";
        pipe_ = ::popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe_ && std::fgets(line, sizeof line, pipe_)) pid_ = std::atoi(line);
    }
    ~ServicesServerProcess() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        if (pipe_) ::pclose(pipe_);
    }
    ServicesServerProcess(const ServicesServerProcess&) = delete;
    ServicesServerProcess& operator=(const ServicesServerProcess&) = delete;
    /// "http://127.0.0.1:PORT", or empty when the server did not come up.
    std::string Url() {
        char line[256] = {};
        if (!pipe_ || !std::fgets(line, sizeof line, pipe_)) return "";
        std::string text(line);
        std::size_t at = text.find("http://");
        return at == std::string::npos ? "" : text.substr(at, text.find_last_not_of("\r\n") + 1 - at);
    }

private:
    FILE* pipe_ = nullptr;
    int pid_ = 0;
};

} // namespace support
