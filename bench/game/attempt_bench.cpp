// One full headless attempt: load the play scene at the three-stroke level, replay its solution (3
// strokes) and run the 10 s countdown to WIN, at 1/60 s frames as fast as the machine allows.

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
#include "game/gameplay/game_play_controller.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

namespace {

using bench_support::SolutionOnSetup;

void BM_FullAttempt(benchmark::State& state) {
    support::TempDir dir;
    // Closed before the data directory changes, so a store opened earlier is not carried into this
    // run.
    engine::Store::CloseInstance();
    engine::DataDir::Set(dir.Path());
    app::RegisterAllComponents();
    int frames = 0;
    for (auto _ : state) {
        // World, physics, input and scene are built anew inside the timed loop, so their set-up
        // counts in the figure.
        engine::World world;
        auto physics = engine::physics::Install(world);
        engine::input::InputSystem input;
        input.Install();
        SolutionOnSetup solution(input);
        // Installed before the scene loads. `solution` is a local of this iteration, so the hook
        // must be uninstalled before the body ends.
        game::AutomationHook::Install(engine::Ref<game::AutomationHook>(&solution, &solution));
        game::SetStartLevel(5);
        engine::SceneManager::LoadSceneNow("GamePlay");
        frames = 0;
        // The cap of 3000 frames is 50 s of play at 1/60 s, well past the 10 s countdown (600
        // frames); it ends an attempt that never wins.
        while (frames < 3000 && game::CurrentGameStateName() != "WIN") {
            world.Frame();
            ++frames;
        }
        // SkipWithError does not leave the body, so the clean-up below still runs.
        if (game::CurrentGameStateName() != "WIN") state.SkipWithError("the attempt did not reach WIN");
        game::AutomationHook::Uninstall(&solution);
        engine::input::Reset();
    }
    // Reset in each iteration, so this is the last attempt's count, not a sum.
    state.counters["frames"] = frames;
    engine::Store::CloseInstance();
    engine::DataDir::Set({});
}
BENCHMARK(BM_FullAttempt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
