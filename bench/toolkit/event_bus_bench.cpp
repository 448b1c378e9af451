// Cost of one bus dispatch to 100 listeners (the list is copied first, as handlers may change it).

#include "toolkit/event_dispatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

using toolkit::EventDispatcher;
using toolkit::EventName;

namespace {

struct Listener {
    int heard = 0;
    void On(EventName, const std::any&) { ++heard; }
};

void BM_DispatchTo100Listeners(benchmark::State& state) {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RemoveAllListeners();
    std::vector<Listener> listeners(100);
    for (Listener& l : listeners)
        bus.AddListener(EventName::UpdateStarRate, {&l, &Listener::On}, 0);
    const std::any payload(3);
    for (auto _ : state)
        bus.Dispatch(EventName::UpdateStarRate, payload);
    benchmark::DoNotOptimize(listeners.front().heard);
    bus.RemoveAllListeners();
}
BENCHMARK(BM_DispatchTo100Listeners);

} // namespace

BENCHMARK_MAIN();
