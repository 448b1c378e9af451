// Reads the JSON results of the benchmark binaries (`--benchmark_out`) and prints one table of the
// figures the game is held to: figure, goal, measured value and verdict. Always exits 0: a missed goal is
// news for the reader, not a failed command.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the table. The rows below fill it by position, so a new field belongs at the end with
// a default, and a row that sets a late field must spell out the ones before it. A null pointer
// switches that option off.
struct Goal {
    const char* figure;
    const char* benchmark; // the run's name, up to any "/iterations:" suffix
    const char* counter;   // a counter, or "real_time" for the time per iteration
    double goal;
    const char* unit;
    const char* yardstick = nullptr;          // a counter of the bare program beside it
    const char* yardstickBenchmark = nullptr; // or: the same figure of a bare benchmark run beside it
    bool atLeast = false;                     // the goal is a floor (throughput) instead of a ceiling
    const char* growthFrom = nullptr;         // or: the figure is the exponent n of value ~ size^n between
    // Needed whenever `growthFrom` is set; it must be positive and not 1, because its logarithm is
    // the divisor.
    double sizeRatio = 0;                     // this run and that smaller one, `sizeRatio` times smaller
};

const Goal kGoals[] = {
    {"Peak RSS, windowed (no GPU)", "BM_WindowedPeakRss", "game_mb", 80, "MB", "bare_mb"},
    {"Windowed peak RSS vs bare, same renderer", "BM_WindowedPeakRss", "ratio", 2.5, "x"},
    {"Start to first presented frame, windowed", "BM_WindowedStartToFirstFrame", "game_ms", 100, "ms",
     "bare_ms"},
    {"Windowed first frame vs bare, same renderer", "BM_WindowedStartToFirstFrame", "ratio", 2, "x"},
    {"Full headless attempt, whole process", "BM_HeadlessAttemptProcess", "process_ms", 50, "ms", "bare_ms"},
    {"Headless attempt vs bare headless", "BM_HeadlessAttemptProcess", "ratio", 1.3, "x"},
    {"Headless peak RSS", "BM_HeadlessAttemptProcess", "peak_mb", 15, "MB", "bare_mb"},
    {"300 bees in flight, physics and update per frame", "BM_BusiestLevelBeesInFlight/bees:300",
     "ms_per_frame", 1, "ms", "bare_ms_per_frame"},
    {"A frame with a save in flight, p99, main thread", "BM_AttemptFramesWithASaveInFlight", "p99_ms", 0.5,
     "ms", "p99_idle_ms"},
    {"600 bees in flight, physics and update per frame", "BM_BusiestLevelBeesInFlight/bees:600",
     "ms_per_frame", 3, "ms", "bare_ms_per_frame"},
    {"Frame cost growth, 300 to 600 bees (exponent)", "BM_BusiestLevelBeesInFlight/bees:600", "ms_per_frame",
     1.8, "", nullptr, nullptr, false, "BM_BusiestLevelBeesInFlight/bees:300", 2},
    {"Full verdict, one exported level (map 1's level 20)", "BM_LevelFileVerdict", "seconds", 10, "s"},
    {"  longest wait between its progress reports", "BM_LevelFileVerdict", "progress_gap_s", 1, "s"},
    {"Add a point, 2000-point stroke", "BM_AddPointWithObstacleTest/points:2000/test:1", "real_time", 0.5,
     "us"},
    {"1,000 event-log POSTs to the services server", "BM_ServicesServer1000Posts", "real_time", 1000, "ms",
     nullptr, "BM_BareHttplib1000Posts"},
    {"A frame with 20 requests in flight, main thread", "BM_FrameWith20RequestsInFlight", "real_time", 200,
     "us"},
    {"Event-log POSTs/s, 32 keep-alive clients, SQLite", "BM_EventLog32ClientsSqlite", "posts_per_s", 30000,
     "/s", nullptr, nullptr, true},
    {"  p99 of those POSTs, SQLite", "BM_EventLog32ClientsSqlite", "p99_ms", 20, "ms"},
    {"Event-log POSTs/s, PostgreSQL, 1 instance", "BM_EventLog32ClientsPostgres1", "posts_per_s", 20000, "/s",
     nullptr, nullptr, true},
    {"  p99 of those POSTs, PostgreSQL, 1 instance", "BM_EventLog32ClientsPostgres1", "p99_ms", 30, "ms"},
    {"Event-log POSTs/s, PostgreSQL, 3 instances", "BM_EventLog32ClientsPostgres3", "posts_per_s", 45000,
     "/s", nullptr, nullptr, true},
    {"  p99 of those POSTs, PostgreSQL, 3 instances", "BM_EventLog32ClientsPostgres3", "p99_ms", 30, "ms"},
    {"Slow clients held, every probe answered <= 100 ms", "BM_SlowClientsHeldWhileProbesAnswer",
     "slow_clients", 200, "", nullptr, nullptr, true},
    {"Services server peak RSS under body/header attacks", "BM_PeakRssUnderBodyAndHeaderAttacks",
     "peak_rss_mb", 64, "MB"},
};

// What the results hold for one goal; an empty optional means no usable number was found. For a
// growth goal, `value` leaves Find as the exponent, no longer the measurement.
struct Found {
    std::optional<double> value, yardstick, smaller;
    std::string error;
};

// Cuts the suffix so a changed iteration count does not break the match: "BM_X/iterations:5"
// becomes "BM_X". Whatever follows the suffix goes too.
std::string RunName(const nlohmann::json& b) {
    std::string name = b.value("run_name", b.value("name", ""));
    if (auto at = name.find("/iterations:"); at != std::string::npos) name.erase(at);
    return name;
}

// Scans every run without stopping at a match, so when a benchmark appears more than once, the
// last number read wins, and files later on the command line override earlier ones.
Found Find(const std::vector<nlohmann::json>& results, const Goal& goal) {
    Found found;
    for (const nlohmann::json& doc : results) {
        if (!doc.contains("benchmarks") || !doc["benchmarks"].is_array()) continue;
        for (const nlohmann::json& b : doc["benchmarks"]) {
            if (!b.is_object()) continue;
            // This run and the smaller one below carry other names than the goal's own, so both
            // must be looked at before the name filter drops them.
            if (goal.yardstickBenchmark && RunName(b) == goal.yardstickBenchmark &&
                b.contains(goal.counter) && b[goal.counter].is_number())
                found.yardstick = b[goal.counter].get<double>();
            if (goal.growthFrom && RunName(b) == goal.growthFrom && b.contains(goal.counter) &&
                b[goal.counter].is_number())
                found.smaller = b[goal.counter].get<double>();
            if (RunName(b) != goal.benchmark) continue;
            // A failed run keeps its message and gives no value, even if it reported counters.
            if (b.value("error_occurred", false)) {
                found.error = b.value("error_message", "skipped");
                continue;
            }
            // The time per iteration sits beside the counters in the library's JSON, so one lookup
            // serves both. Nothing is converted: the goal's unit must be the one the benchmark
            // reports in.
            if (b.contains(goal.counter) && b[goal.counter].is_number())
                found.value = b[goal.counter].get<double>();
            if (goal.yardstick && b.contains(goal.yardstick) && b[goal.yardstick].is_number())
                found.yardstick = b[goal.yardstick].get<double>();
        }
    }
    // With 0.5 ms for the smaller run and 1.5 ms for this one, n = log 3 / log 2, about 1.58,
    // which meets 1.8. Otherwise the value is cleared, or raw milliseconds would be judged as an
    // exponent.
    if (goal.growthFrom) {
        // value ~ size^n: n = log(value ratio) / log(size ratio); nothing to say without both runs.
        if (found.value && found.smaller && *found.value > 0 && *found.smaller > 0)
            found.value = std::log(*found.value / *found.smaller) / std::log(goal.sizeRatio);
        else
            found.value.reset();
    }
    return found;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<nlohmann::json> results;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // With exceptions off, a missing or malformed file yields a discarded value and is passed
        // over, so the other files still count.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) results.push_back(std::move(doc));
    }
    // The column widths are repeated in the row format below; change both together.
    std::printf("\n%-50s %10s %12s  %-8s %s\n", "Figure", "Goal", "Measured", "Verdict",
                "Beside the bare program");
    std::printf("%s\n", std::string(118, '-').c_str());
    for (const Goal& goal : kGoals) {
        Found f = Find(results, goal);
        char goalText[32], measured[32] = "-", beside[64] = "";
        std::snprintf(goalText, sizeof goalText, "%s %g %s", goal.atLeast ? ">=" : "<=", goal.goal,
                      goal.unit);
        const char* verdict = "not run";
        if (f.value) {
            // From 1000 up, "%.3g" would switch to an exponent: 31234 would print as 3.12e+04.
            std::snprintf(measured, sizeof measured, *f.value >= 1000 ? "%.0f %s" : "%.3g %s", *f.value,
                          goal.unit);
            // Hitting the goal exactly meets it, for a floor as for a ceiling. The unrounded value
            // is compared, so 0.5004 against a ceiling of 0.5 prints as 0.5 and still misses.
            verdict = (goal.atLeast ? *f.value >= goal.goal : *f.value <= goal.goal) ? "meets" : "misses";
        } else if (!f.error.empty()) {
            verdict = "skipped";
            // Long messages are cut to fit the buffer.
            std::snprintf(beside, sizeof beside, "(%s)", f.error.c_str());
        }
        // Requires a value, so it never overwrites the error text; a bare figure of zero is left
        // out because it is the divisor. For example, 0.9 beside a bare 0.3 gives ratio 3.00.
        if (f.value && f.yardstick && *f.yardstick > 0)
            std::snprintf(beside, sizeof beside, "bare %.3g %s, ratio %.2f", *f.yardstick, goal.unit,
                          *f.value / *f.yardstick);
        std::printf("%-50s %10s %12s  %-8s %s\n", goal.figure, goalText, measured, verdict, beside);
    }
    return 0;
}
