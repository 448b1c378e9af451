// What a frame costs the main thread while 20 service requests are in flight: the requests go to a
// server that answers slowly, so every measured frame polls 20 open transfers.

#include "engine/core/world.h"
#include "engine/net/http.h"
#include "services/net_monobehavior.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

using services::NetMonobehavior;

namespace {

void BM_FrameWith20RequestsInFlight(benchmark::State& state) {
    httplib::Server slow;
    slow.new_task_queue = [] { return new httplib::ThreadPool(24); }; // the library's own hook
    std::atomic<bool> release{false};
    slow.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("{}", "application/json");
    });
    int port = slow.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { slow.listen_after_bind(); });

    engine::World world;
    engine::HttpClient& client = engine::HttpClient::Instance();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/?apikey=bench";
    for (int i = 0; i < 20; ++i)
        NetMonobehavior::Post(url, "{\"clientTime\":1,\"sessionId\":\"s\",\"status\":\"open\"}");
    for (int i = 0; i < 30; ++i) { // connections set up
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto _ : state) {
        client.Poll();
        world.Frame();
    }
    state.counters["in_flight"] = static_cast<double>(client.ActiveCount());
    release = true;
    client.CancelAll();
    client.Poll();
    slow.stop();
    thread.join();
}

} // namespace

BENCHMARK(BM_FrameWith20RequestsInFlight)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_MAIN();
