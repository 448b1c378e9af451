#pragma once
// A PostgreSQL cluster of its own for a test binary or a benchmark: initdb into a temporary directory,
// started on a free port on 127.0.0.1, stopped and removed when the object goes. The server refuses to
// run as root, so as root it runs as the "postgres" user the Debian package creates. A cluster that does
// not come up is an error the caller fails on (Error() says why), never a reason to skip.

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

class PostgresCluster {
public:
    PostgresCluster() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-pg-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error_ = "no temporary directory";
            return;
        }
        dir_ = pattern;
        const std::string bin = Bin();
        if (bin.empty()) {
            error_ = "PostgreSQL is not installed (no initdb under /usr/lib/postgresql/*/bin): install the "
                     "postgresql package (./dev installs it)";
            return;
        }
        if (::geteuid() == 0) {
            passwd* user = ::getpwnam("postgres");
            if (!user || ::chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
                error_ = "running as root and there is no postgres user to run PostgreSQL as";
                return;
            }
            as_ = "runuser -u postgres -- ";
        }
        port_ = FreePort();
        std::string log = (dir_ / "log").string();
        std::string data = (dir_ / "data").string();
        if (!Run(bin + "/initdb -D " + data + " -A trust -U inkguard -E UTF8 --no-sync") ||
            !Run(bin + "/pg_ctl -D " + data + " -o \"-k " + dir_.string() + " -p " + std::to_string(port_) +
                 " -c listen_addresses=127.0.0.1 -c max_connections=200\" -l " + log + " -w start")) {
            std::ifstream in(log);
            std::ostringstream text;
            text << in.rdbuf();
            error_ = "PostgreSQL did not start: " + text.str();
            return;
        }
        started_ = true;
    }
    ~PostgresCluster() {
        if (started_) Run(Bin() + "/pg_ctl -D " + (dir_ / "data").string() + " -m immediate -w stop");
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    /// True when the cluster runs.
    bool Ok() const { return started_; }
    /// Why it does not.
    const std::string& Error() const { return error_; }
    /// The URL of a database in the cluster ("postgres" is always there).
    std::string Url(const std::string& database = "postgres") const {
        return "postgresql://inkguard@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    /// The server's main process (its backends are its children); 0 when it does not run.
    pid_t ServerPid() const {
        std::ifstream in(dir_ / "data" / "postmaster.pid");
        pid_t pid = 0;
        return started_ && (in >> pid) ? pid : 0;
    }
    /// Makes a fresh, empty database and returns its URL (empty on failure). `name` is a plain identifier.
    std::string NewDatabase(const std::string& name) {
        std::string command = "psql -q -X -v ON_ERROR_STOP=1 \"" + Url() + "\" >/dev/null 2>&1 <<'SQL'\n" +
                              "DROP DATABASE IF EXISTS " + name + ";\nCREATE DATABASE " + name + ";\nSQL";
        return std::system(command.c_str()) == 0 ? Url(name) : "";
    }

private:
    static std::string Bin() {
        std::error_code ec;
        std::string best;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(entry.path() / "bin/initdb") && entry.path().string() > best)
                best = entry.path().string();
        return best.empty() ? "" : best + "/bin";
    }
    static int FreePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }
    bool Run(const std::string& command) const {
        std::string full = "cd / && " + as_ + command + " >>" + (dir_ / "commands.log").string() + " 2>&1";
        return std::system(full.c_str()) == 0;
    }

    std::filesystem::path dir_;
    std::string as_;
    std::string error_;
    int port_ = 0;
    bool started_ = false;
};

} // namespace support
