// A full verdict on one exported level file, as `ink_levels --file` gives it: map 1's last level (three
// strokes, a bomb, a thorn ball and a no-draw area: the dearest of its map to judge) exported and judged
// by every rule a shipped level keeps, with the longest wait between two progress reports.

#include "tests/support/temp_dir.h"
#include "tools/levels/file_check.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kLevel = 20;

void BM_LevelFileVerdict(benchmark::State& state) {
    support::TempDir dir;
    levels::Session session(dir.Path() / "data");
    std::string error;
    const auto file = levels::ExportShipped(session, kLevel, error);
    if (!file) {
        state.SkipWithError(error.c_str());
        return;
    }
    double seconds = 0, longestGap = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        const engine::Json report =
            levels::JudgeFile(session, *file, dir.Path() / "scratch", [&](const levels::CheckProgress&) {
                const auto now = std::chrono::steady_clock::now();
                longestGap = std::max(longestGap, std::chrono::duration<double>(now - last).count());
                last = now;
            });
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!levels::VerdictOf(report).passes) state.SkipWithError("the shipped level does not pass");
    }
    state.counters["seconds"] = seconds;
    state.counters["progress_gap_s"] = longestGap;
    state.counters["workers"] = 1;
}
BENCHMARK(BM_LevelFileVerdict)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
