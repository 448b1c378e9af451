// The services server under load and under attack, all on 127.0.0.1 and bounded in count and time:
//   - event-log POSTs/s and p99 latency from 32 keep-alive clients, on SQLite, on PostgreSQL with one
//     instance and with three instances over one database (the clients spread over them, as a load
//     balancer would);
//   - how many slow clients the server holds while every probe is still answered within 100 ms;
//   - the server's peak RSS while it is sent chunked, compressed and header-flooded requests.
// The PostgreSQL runs are on a cluster of their own, started for the benchmark and removed after.
//
// The load runs share the machine's cores with whatever else runs there, so beside each rate the
// CPU one POST cost is counted where it was spent: the client threads (their own thread clocks), the
// servers (the rest of this process) and the database server's processes (from /proc), with the
// machine's load average when the run began. A rate that falls while the CPU per POST holds says the
// machine was busy, not that the server got slower.

#include "services/messages.h"
#include "tests/support/gzip.h"
#include "tests/support/postgres_cluster.h"
#include "tests/support/temp_dir.h"
#include "tools/services_server/services_server.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 32;
constexpr int kPostsPerClient = 3000;
constexpr const char* kReportKey = "bench-report";
constexpr const char* kAccessKey = "bench-access";

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One reply off a kept connection: its status (0: none within the time), and whether the server closes.
int ReadStatus(int fd, bool& closes, int timeoutMs = 5000) {
    std::string data;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t at = data.find("Content-Length: ");
            std::size_t length = at < end ? std::strtoul(data.c_str() + at + 16, nullptr, 10) : 0;
            if (data.size() >= end + 4 + length) {
                closes = data.find("Connection: close") < end;
                return std::atoi(data.c_str() + 9);
            }
        }
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) return 0;
        char chunk[4096];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return 0;
        data.append(chunk, static_cast<std::size_t>(n));
    }
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const std::string& RecordBody() {
    static const std::string body = [] {
        TQNetWork::CSAdLog record;
        record.type = "Interstitial";
        record.adWhere = "GAMEPLAY_WIN";
        record.level = 12;
        record.country = "DE";
        record.version = "1.0";
        record.platform = "android";
        return record.ToJson().dump();
    }();
    return body;
}

std::string RecordPost(int client, int i) {
    const std::string& body = RecordBody();
    char key[64];
    std::snprintf(key, sizeof key, "%08x-0000-4000-8000-%012x", client, i);
    return std::string("POST /?apikey=") + kReportKey +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + "Idempotency-Key: " + key +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct LoadResult {
    double postsPerSecond = 0;
    double p99Ms = 0;
    long long ok = 0;
    long long failed = 0;
    double clientCpuUs = 0; // per POST
    double serverCpuUs = 0;
    double databaseCpuUs = 0;
    double loadAverage = 0; // of the machine, over the minute before the run
};

double Seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return Seconds(t);
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return Seconds(t);
}

// User and system CPU of one process from /proc (the name in its stat line may hold spaces).
double ProcCpuSeconds(const std::string& pid, pid_t* parent = nullptr) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return 0;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i == 4 && parent) *parent = std::atoi(field.c_str());
        if (i >= 14) ticks += std::atof(field.c_str());
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A process and its children alive now (a database server and its backends).
double TreeCpuSeconds(pid_t root) {
    if (root <= 0) return 0;
    double total = ProcCpuSeconds(std::to_string(root));
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        pid_t parent = 0;
        double cpu = ProcCpuSeconds(name, &parent);
        if (parent == root) total += cpu;
    }
    return total;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

// kClients keep-alive clients, spread over `ports`, each posting kPostsPerClient records one at a time;
// `database` is the database server's process, when there is one.
LoadResult Load(const std::vector<int>& ports, pid_t database) {
    std::vector<std::vector<float>> latencies(kClients);
    std::atomic<long long> ok{0}, failed{0};
    std::vector<double> clientCpu(kClients);
    double load = LoadAverage();
    double processCpu = ProcessCpuSeconds();
    double databaseCpu = TreeCpuSeconds(database);
    auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            pthread_setname_np(pthread_self(), "load-client");
            int port = ports[static_cast<std::size_t>(c) % ports.size()];
            int fd = Connect(port);
            latencies[static_cast<std::size_t>(c)].reserve(kPostsPerClient);
            for (int i = 0; i < kPostsPerClient && fd >= 0; ++i) {
                auto sent = Clock::now();
                bool closes = false;
                int status = SendAll(fd, RecordPost(c, i)) ? ReadStatus(fd, closes) : 0;
                latencies[static_cast<std::size_t>(c)].push_back(
                    std::chrono::duration<float, std::milli>(Clock::now() - sent).count());
                (status == 200 ? ok : failed)++;
                if (closes || status == 0) {
                    ::close(fd);
                    fd = Connect(port);
                }
            }
            if (fd >= 0) ::close(fd);
            clientCpu[static_cast<std::size_t>(c)] = ThreadCpuSeconds();
        });
    for (std::thread& t : clients)
        t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    databaseCpu = TreeCpuSeconds(database) - databaseCpu;
    double clientsCpu = 0;
    for (double cpu : clientCpu)
        clientsCpu += cpu;
    processCpu = ProcessCpuSeconds() - processCpu;
    std::vector<float> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    LoadResult result;
    result.ok = ok;
    result.failed = failed;
    result.postsPerSecond = static_cast<double>(ok) / seconds;
    result.p99Ms = all.empty() ? 0 : all[all.size() * 99 / 100];
    double perPost = 1e6 / static_cast<double>(std::max(1LL, ok + failed));
    result.clientCpuUs = clientsCpu * perPost;
    result.serverCpuUs = (processCpu - clientsCpu) * perPost;
    result.databaseCpuUs = databaseCpu * perPost;
    result.loadAverage = load;
    return result;
}

/// Servers in-process on free ports for the length of a benchmark.
class Servers {
public:
    Servers(int count, const std::string& database, const std::filesystem::path& dir) {
        for (int i = 0; i < count; ++i) {
            auto server = std::make_unique<services::server::ServicesServer>(services::server::ServerDef{
                .dataDir = dir / std::to_string(i),
                .port = 0,
                .accessKey = kAccessKey,
                .reportKey = kReportKey,
                .database = database,
            });
            if (!server->Bind(error)) return;
            ports.push_back(server->Port());
            threads.emplace_back([s = server.get()] {
                pthread_setname_np(pthread_self(), "http-accept");
                s->Listen();
            });
            servers.push_back(std::move(server));
        }
    }
    ~Servers() {
        for (auto& s : servers)
            s->Stop();
        for (std::thread& t : threads)
            t.join();
    }
    std::vector<int> ports;
    std::vector<std::unique_ptr<services::server::ServicesServer>> servers;
    std::vector<std::thread> threads;
    std::string error;
};

support::PostgresCluster& Cluster() {
    static support::PostgresCluster cluster;
    return cluster;
}

void RunLoad(benchmark::State& state, int instances, bool postgres) {
    support::TempDir dir;
    std::string database = "sqlite:" + (dir / "services.sqlite").string();
    if (postgres) {
        if (!Cluster().Ok()) return state.SkipWithError(Cluster().Error().c_str());
        database = Cluster().NewDatabase("bench" + std::to_string(instances));
        if (database.empty()) return state.SkipWithError("CREATE DATABASE failed");
    }
    Servers servers(instances, database, dir.Path());
    if (!servers.error.empty()) return state.SkipWithError(servers.error.c_str());
    LoadResult result;
    for (auto _ : state)
        result = Load(servers.ports, postgres ? Cluster().ServerPid() : 0);
    if (result.failed > 0) state.SkipWithError("some records were refused");
    state.counters["posts_per_s"] = result.postsPerSecond;
    state.counters["p99_ms"] = result.p99Ms;
    state.counters["stored"] = static_cast<double>(servers.servers[0]->Store().EventCount());
    auto counts = servers.servers[0]->Store().Commits();
    state.counters["per_commit"] = counts.commits ? static_cast<double>(counts.records) / counts.commits : 0;
    state.counters["client_cpu_us"] = result.clientCpuUs;
    state.counters["server_cpu_us"] = result.serverCpuUs;
    state.counters["db_cpu_us"] = result.databaseCpuUs;
    state.counters["load_avg"] = result.loadAverage;
}

// The store alone, without HTTP: 32 writers adding records through group commit.
void BM_GroupCommit32Writers(benchmark::State& state) {
    support::TempDir dir;
    std::string database = "sqlite:" + (dir / "services.sqlite").string();
    if (state.range(0) == 1) {
        if (!Cluster().Ok()) return state.SkipWithError(Cluster().Error().c_str());
        database = Cluster().NewDatabase("commits");
    }
    std::string error;
    auto store = services::server::ServerStore::Open(services::server::StoreDef{.url = database}, error);
    if (!store) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        std::vector<std::thread> writers;
        for (int w = 0; w < kClients; ++w)
            writers.emplace_back([&, w] {
                for (int i = 0; i < kPostsPerClient; ++i)
                    store->Add({.kind = "CSAdLog",
                                .body = RecordBody(),
                                .idempotencyKey = std::to_string(w) + "-" + std::to_string(i)});
            });
        for (std::thread& t : writers)
            t.join();
    }
    auto counts = store->Commits();
    state.counters["per_commit"] = counts.commits ? static_cast<double>(counts.records) / counts.commits : 0;
    state.counters["records_per_s"] =
        benchmark::Counter(kClients * kPostsPerClient, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EventLog32ClientsSqlite(benchmark::State& state) {
    RunLoad(state, 1, false);
}
void BM_EventLog32ClientsPostgres1(benchmark::State& state) {
    RunLoad(state, 1, true);
}
void BM_EventLog32ClientsPostgres3(benchmark::State& state) {
    RunLoad(state, 3, true);
}

// Slow clients each send part of a request line and then nothing; probes ask for the configuration.
// The figure is the most slow clients held (none dropped) while every probe still took <= 100 ms.
void BM_SlowClientsHeldWhileProbesAnswer(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    support::TempDir dir;
    Servers servers(1, "", dir.Path());
    if (!servers.error.empty()) return state.SkipWithError(servers.error.c_str());
    int port = servers.ports[0];
    std::string probe =
        std::string("GET /api/remote_config.jsp?player_id=p HTTP/1.1\r\nHost: 127.0.0.1\r\naccess-key: ") +
        kAccessKey + "\r\n\r\n";
    int held = 0;
    double worstMs = 0;
    for (auto _ : state) {
        std::vector<int> slow;
        held = 0;
        const int limit = static_cast<int>(std::min<rlim_t>(files.rlim_cur / 3, 2000));
        for (int step = 100; step <= limit; step *= 2) {
            while (static_cast<int>(slow.size()) < step) {
                int fd = Connect(port);
                if (fd < 0 || !SendAll(fd, "GET /api/remote_config.jsp?pla")) break;
                slow.push_back(fd);
            }
            double worst = 0;
            for (int p = 0; p < 20; ++p) {
                auto sent = Clock::now();
                int fd = Connect(port);
                bool closes = false;
                int status = fd >= 0 && SendAll(fd, probe) ? ReadStatus(fd, closes, 1000) : 0;
                if (fd >= 0) ::close(fd);
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                worst = std::max(worst, status == 200 ? ms : 1e9);
            }
            // Still held: none of the slow connections has been closed by the server.
            int alive = 0;
            for (int fd : slow) {
                char byte;
                alive += ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
            }
            if (worst > 100 || alive != static_cast<int>(slow.size())) break;
            held = alive;
            worstMs = worst;
        }
        for (int fd : slow)
            ::close(fd);
    }
    state.counters["slow_clients"] = held;
    state.counters["worst_probe_ms"] = worstMs;
}

long PeakRssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

// The server binary (so only its own memory counts) sent the attacks: 16 at a time of each kind.
void BM_PeakRssUnderBodyAndHeaderAttacks(benchmark::State& state) {
    support::TempDir dir;
    std::string binary = std::string(INK_BINARY_DIR) + "/bin/inkguard-services";
    std::string out = (dir / "out").string();
    std::string data = dir.Path().string();
    const char* argv[] = {binary.c_str(), "--data-dir", data.c_str(), "--port", "0", nullptr};
    std::string report = std::string("INKGUARD_SERVICES_REPORT_KEY=") + kReportKey;
    std::vector<char*> env{report.data()};
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), env.data()) != 0)
        return state.SkipWithError("the server binary did not start");
    posix_spawn_file_actions_destroy(&actions);
    int port = 0;
    for (int i = 0; i < 2000 && port == 0; ++i) {
        std::ifstream in(out);
        std::string line;
        if (std::getline(in, line) && !in.eof()) port = std::atoi(line.substr(line.rfind(':') + 1).c_str());
        if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string post = std::string("POST /?apikey=") + kReportKey + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::string chunk = std::string("100000\r\n") + std::string(0x100000, ' ') + "\r\n";
    std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 10; ++i)
        chunked += chunk;
    chunked += "0\r\n\r\n";
    std::string bomb = support::Gzip(std::string(50 << 20, ' '));
    std::string gzip =
        post + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n\r\n" + bomb;
    std::string flood = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 20000; ++i)
        flood += "X-Flood-" + std::to_string(i) + ": " + std::string(4000, 'a') + "\r\n";
    flood += "\r\n";
    long long answered = 0;
    for (auto _ : state) {
        std::atomic<long long> replies{0};
        std::vector<std::thread> attackers;
        for (const std::string* attack : {&chunked, &gzip, &flood})
            for (int i = 0; i < 16; ++i)
                attackers.emplace_back([&, attack] {
                    int fd = Connect(port);
                    if (fd < 0) return;
                    SendAll(fd, *attack); // the server refuses early and stops reading: the rest is not sent
                    bool closes = false;
                    replies += ReadStatus(fd, closes, 10000) != 0;
                    ::close(fd);
                });
        for (std::thread& t : attackers)
            t.join();
        answered = replies;
    }
    state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb(pid)) / 1024.0;
    state.counters["attacks_answered"] = static_cast<double>(answered);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace

BENCHMARK(BM_GroupCommit32Writers)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_EventLog32ClientsSqlite)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EventLog32ClientsPostgres1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EventLog32ClientsPostgres3)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_SlowClientsHeldWhileProbesAnswer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PeakRssUnderBodyAndHeaderAttacks)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
