// The services server takes event-log records over kept connections: 1,000 POSTs, beside a bare
// cpp-httplib handler that does no work on the same client, so the ratio shows what validating and
// storing a record costs.

#include "engine/net/http.h"
#include "services/config_sdk.h"
#include "services/messages.h"
#include "tools/services_server/services_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr int kPosts = 1000;

std::filesystem::path BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
}

// Posts kPosts records through the game's HTTP client, which keeps its connections, 8 at a time;
// false when any was refused.
bool PostAll(int port, const std::string& path, const std::string& body) {
    engine::HttpClient& client = engine::HttpClient::Instance();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    int sent = 0, ok = 0, done = 0;
    while (done < kPosts) {
        while (sent < kPosts && sent - done < 8) {
            client.Post(url, body, {{"Content-Type", "application/json"}},
                        [&](const engine::HttpResponse& r) {
                            ++done;
                            if (r.status == 200) ++ok;
                        });
            ++sent;
        }
        client.Poll();
    }
    return ok == kPosts;
}

std::string Record() {
    TQNetWork::CSAdLog record;
    record.type = "Interstitial";
    record.adWhere = "GAMEPLAY_WIN";
    record.level = 12;
    record.country = "DE";
    record.version = "1.0";
    record.platform = "android";
    return record.ToJson().dump();
}

void BM_ServicesServer1000Posts(benchmark::State& state) {
    std::filesystem::path dir = BenchDir();
    services::server::ServicesServer server(
        {.dataDir = dir, .port = 0, .accessKey = "bench-access", .reportKey = "bench-report"});
    std::string error;
    if (!server.Bind(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::thread thread([&] { server.Listen(); });
    std::string body = Record();
    for (auto _ : state)
        if (!PostAll(server.Port(), "/?apikey=bench-report", body))
            state.SkipWithError("a record was refused");
    state.counters["posts_per_s"] = benchmark::Counter(kPosts, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["stored"] = static_cast<double>(server.Store().EventCount());
    server.Stop();
    thread.join();
    std::filesystem::remove_all(dir);
}

void BM_BareHttplib1000Posts(benchmark::State& state) {
    httplib::Server bare;
    bare.set_tcp_nodelay(true);         // as the services server does
    bare.set_keep_alive_max_count(100); // the same requests per kept connection, so both reconnect alike
    bare.Post("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"code\":\"0\",\"msg\":\"ok\"}", "application/json");
    });
    int port = bare.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { bare.listen_after_bind(); });
    std::string body = Record();
    for (auto _ : state)
        if (!PostAll(port, "/?apikey=bench-report", body)) state.SkipWithError("a post failed");
    state.counters["posts_per_s"] = benchmark::Counter(kPosts, benchmark::Counter::kIsIterationInvariantRate);
    bare.stop();
    thread.join();
}

} // namespace

BENCHMARK(BM_BareHttplib1000Posts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServicesServer1000Posts)->Unit(benchmark::kMillisecond)->Iterations(5);
