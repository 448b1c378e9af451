// Flush cost of a typical save (1,000 changed keys, goal 10 ms) and the cost of one read (goal 100 ns).

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("Brizzolan/1.Map[1].Level[" + std::to_string(i) + "].Star");
    return keys;
}

void BM_Flush1000ChangedKeys(benchmark::State& state) {
    support::TempDir dir;
    if (dir.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Store store = engine::Store::Open(dir / "prefs.sqlite");
        std::vector<std::string> keys = Keys(1000);
        std::int32_t round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (const std::string& key : keys)
                store.SetInt(key, round);
            state.ResumeTiming();
            if (!store.Flush()) state.SkipWithError("flush failed");
        }
    }
}
BENCHMARK(BM_Flush1000ChangedKeys)->Unit(benchmark::kMillisecond);

void BM_ReadOneKey(benchmark::State& state) {
    support::TempDir dir;
    if (dir.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Store store = engine::Store::Open(dir / "prefs.sqlite");
        std::vector<std::string> keys = Keys(1000);
        for (const std::string& key : keys)
            store.SetInt(key, 1);
        std::size_t i = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.GetInt(keys[i]));
            i = (i + 1) % keys.size();
        }
    }
}
BENCHMARK(BM_ReadOneKey);

} // namespace

BENCHMARK_MAIN();
