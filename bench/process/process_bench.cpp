// The game as a whole process, beside bare programs: time from exec to the first presented frame and
// peak resident memory, windowed (this needs a display: `./dev bench` starts one), beside a bare SDL
// program that opens the same window on the same renderer (the label names it); and one full headless
// attempt from exec to exit, beside a bare program that does the same physics steps and store write.
// Each figure is the median of five runs.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct Run {
    double msToLine = -1; // until the child wrote the awaited line; -1 if it never did
    double msTotal = 0;   // until it exited
    double peakMb = 0;
    int exitCode = -1;
    std::string head; // the start of what it wrote
};

// Starts `argv`, reads its stdout and stderr until it exits, and times the first line containing `line`.
Run Spawn(const std::vector<std::string>& argv, const std::string& line) {
    Run run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (run.head.size() < 4096) run.head.append(buffer, static_cast<std::size_t>(n));
        if (run.msToLine < 0 && seen.find(line) != std::string::npos)
            run.msToLine =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (seen.size() > 1 << 20) seen.erase(0, seen.size() - 4096);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.msTotal = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string Game() {
    return std::string(INK_BINARY_DIR) + "/bin/inkguard";
}
std::string Bare() {
    return std::string(INK_BINARY_DIR) + "/bin/bare_window";
}
std::string BareHeadless() {
    return std::string(INK_BINARY_DIR) + "/bin/bare_headless";
}

// The renderer the bare window says it drew with ("renderer: software"), for the label.
std::string RendererOf(const Run& run) {
    const std::string key = "renderer: ";
    const std::size_t at = run.head.find(key);
    if (at == std::string::npos) return "renderer unknown";
    const std::size_t end = run.head.find('\n', at);
    return "renderer " +
           run.head.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
}
std::string DataDir() {
    return (std::filesystem::temp_directory_path() / ("inkguard-bench-" + std::to_string(getpid()))).string();
}

bool HaveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run (./dev bench does)");
    return false;
}

// Windowed: exec to the first presented frame, the game (one frame, then quit) beside the bare window.
void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    std::vector<double> game, bare;
    std::string renderer;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            Run g = Spawn({Game(), "--frames", "1", "--data-dir", DataDir()}, "first frame presented");
            Run b = Spawn({Bare(), "1"}, "first frame presented");
            if (g.msToLine < 0 || b.msToLine < 0) return state.SkipWithError("no first frame was presented");
            game.push_back(g.msToLine);
            bare.push_back(b.msToLine);
            renderer = RendererOf(b);
        }
    state.SetLabel(renderer);
    state.counters["game_ms"] = Median(game);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(game) / Median(bare);
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_WindowedStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Windowed: peak resident memory over two seconds of play (the first level's opening), beside the bare
// window presenting as many frames.
void BM_WindowedPeakRss(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    std::vector<double> game, bare;
    std::string renderer;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            Run g = Spawn({Game(), "--frames", "120", "--level", "1", "--data-dir", DataDir()}, "");
            Run b = Spawn({Bare(), "120"}, "");
            if (g.exitCode != 0 || b.exitCode != 0) return state.SkipWithError("a windowed run failed");
            game.push_back(g.peakMb);
            bare.push_back(b.peakMb);
            renderer = RendererOf(b);
        }
    state.SetLabel(renderer);
    state.counters["game_mb"] = Median(game);
    state.counters["bare_mb"] = Median(bare);
    state.counters["ratio"] = Median(game) / Median(bare);
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_WindowedPeakRss)->Iterations(1)->Unit(benchmark::kMillisecond);

// Headless: a whole process that plays the three-stroke level's solution to WIN and exits, beside the
// bare program stepping the physics as often (881 steps) and writing a store.
void BM_HeadlessAttemptProcess(benchmark::State& state) {
    std::vector<double> total, rss, bareTotal, bareRss;
    for (auto _ : state)
        for (int i = 0; i < kRuns; ++i) {
            Run g = Spawn({Game(), "--headless", "--level", "5", "--replay", "solution", "--until", "WIN",
                           "--max-frames", "3000", "--data-dir", DataDir()},
                          "");
            if (g.exitCode != 0) return state.SkipWithError("the attempt did not reach WIN");
            total.push_back(g.msTotal);
            rss.push_back(g.peakMb);
            std::filesystem::remove_all(DataDir()); // every attempt starts from a fresh store
            std::filesystem::create_directories(DataDir());
            Run b = Spawn({BareHeadless(), DataDir() + "/prefs.sqlite", "881"}, "");
            if (b.exitCode != 0) return state.SkipWithError("the bare headless program failed");
            bareTotal.push_back(b.msTotal);
            bareRss.push_back(b.peakMb);
            std::filesystem::remove_all(DataDir());
        }
    state.counters["process_ms"] = Median(total);
    state.counters["peak_mb"] = Median(rss);
    state.counters["bare_ms"] = Median(bareTotal);
    state.counters["bare_mb"] = Median(bareRss);
    state.counters["ratio"] = Median(total) / Median(bareTotal);
}
BENCHMARK(BM_HeadlessAttemptProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
