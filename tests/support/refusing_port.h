#pragma once
// A services address on which nothing answers: a loopback port bound for the life of the test binary and
// never listened on. Runs and in-process services that must not reach a developer's running services
// server (the shipped default address) are pointed here; their requests fail at once.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace support {

/// A loopback port bound for the life of the process and never listened on: a connection to it is
/// refused at once, and no other program can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    /// The port (0 when binding failed).
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// A services address on which nothing answers, the same for the whole test binary.
inline std::string RefusingServicesUrl() {
    static RefusingPort port;
    // Port 9 (discard) is the fallback: closed on any machine that runs the tests.
    return "http://127.0.0.1:" + std::to_string(port.Port() > 0 ? port.Port() : 9);
}

} // namespace support
