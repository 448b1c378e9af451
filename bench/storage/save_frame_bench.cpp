// What a save at a result costs a frame: the three-stroke level's solution played to WIN, every frame
// timed on the main thread, once with the store left alone and once with a commit started at the end of
// every frame (as the platform does at a result, but on every frame, so that one is nearly always in
// flight on the worker, fsync and all). The figure is the p99 frame time with commits; beside it the p99
// without, from attempts interleaved with them.

#include "app/register_all.h"
#include "bench/support/solution_on_setup.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "game/gameplay/automation.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using bench_support::SolutionOnSetup;

// Plays one attempt and appends each frame's main-thread time in milliseconds; false when it did not win.
bool TimedAttempt(bool commitEveryFrame, std::vector<double>& frameMs) {
    engine::World world;
    auto physics = engine::physics::Install(world);
    engine::input::InputSystem input;
    input.Install();
    SolutionOnSetup solution(input);
    game::AutomationHook::Install(engine::Ref<game::AutomationHook>(&solution, &solution));
    game::SetStartLevel(5);
    engine::SceneManager::LoadSceneNow("GamePlay");
    engine::Store& store = engine::Store::Instance();
    for (int frame = 0; frame < 3000 && game::CurrentGameStateName() != "WIN"; ++frame) {
        auto start = std::chrono::steady_clock::now();
        world.Frame();
        if (commitEveryFrame) {
            store.SetInt("bench.frame", frame);
            store.CommitInBackground();
        }
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bool won = game::CurrentGameStateName() == "WIN";
    store.Flush();
    game::AutomationHook::Uninstall(&solution);
    engine::input::Reset();
    return won;
}

double P99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::size_t at = values.size() * 99 / 100;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void BM_AttemptFramesWithASaveInFlight(benchmark::State& state) {
    support::TempDir dir;
    engine::Store::CloseInstance();
    engine::DataDir::Set(dir.Path());
    app::RegisterAllComponents();
    std::vector<double> committing, idle;
    for (auto _ : state) {
        if (!TimedAttempt(false, idle) || !TimedAttempt(true, committing))
            state.SkipWithError("the attempt did not reach WIN");
    }
    state.counters["p99_ms"] = P99(committing);
    state.counters["p99_idle_ms"] = P99(idle);
    state.counters["frames"] = static_cast<double>(committing.size());
    engine::Store::CloseInstance();
    engine::DataDir::Set({});
}
BENCHMARK(BM_AttemptFramesWithASaveInFlight)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
