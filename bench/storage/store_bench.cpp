// Flush cost of a typical save (1,000 changed keys, goal 10 ms) and the cost of one read (goal 100 ns).

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("Brizzolan/1.Map[1].Level[" + std::to_string(i) + "].Star");
    return keys;
}

// A store in a fresh folder of its own, removed at the end, and 1,000 keys named like level stars.
struct BenchStore {
    support::TempDir dir;
    engine::Store store = engine::Store::Open(Checked(dir) / "prefs.sqlite");
    std::vector<std::string> keys = Keys(1000);

    static const std::filesystem::path& Checked(const support::TempDir& d) {
        if (d.Path().empty()) std::abort(); // never write beside the benchmark instead
        return d.Path();
    }
};

void BM_Flush1000ChangedKeys(benchmark::State& state) {
    BenchStore b;
    std::int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const std::string& key : b.keys)
            b.store.SetInt(key, round);
        state.ResumeTiming();
        if (!b.store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_Flush1000ChangedKeys)->Unit(benchmark::kMillisecond);

void BM_ReadOneKey(benchmark::State& state) {
    BenchStore b;
    for (const std::string& key : b.keys)
        b.store.SetInt(key, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.store.GetInt(b.keys[i]));
        i = (i + 1) % b.keys.size();
    }
}
BENCHMARK(BM_ReadOneKey);

} // namespace

BENCHMARK_MAIN();
