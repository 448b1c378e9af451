// The busiest authored level (first map, level 20: three hives, 60 bees) in the headless gameplay scene
// with the solution drawn: ms per frame while all its bees fly (and with the swarm topped up to 300),
// physics and update included, no rendering.

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/script_player.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "engine/tween/register.h"
#include "engine/ui/register.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/register.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"
#include "tests/game/actors/level_overlay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kLevel = 20;

// The catalogue with levels 6–20 and the equipped dog, in a fresh folder laid over the shipped resources.
std::filesystem::path WriteOverlay() {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    actors_test::WriteActorLevelOverlay(pattern);
    return pattern;
}

int BeesFlying();

// Bees the hazards took are replaced at the first hive's spawn point, so the swarm keeps its size.
void TopUp(int target) {
    std::vector<Beehive*> hives = engine::FindObjectsOfType<Beehive>();
    LevelController* level = LevelController::Instance();
    if (hives.empty() || !level) return;
    Beehive* hive = hives.front();
    engine::Vec3 at = hive->positionSpawn ? hive->positionSpawn->GetTransform().Position()
                                          : hive->GetTransform().Position();
    // Spread on a spiral around the spawn point, as waves leave a hive over time: bees spawned on one point
    // would start as one overlapping heap, a cost no level has.
    int k = 0;
    for (int missing = target - BeesFlying(); missing > 0; --missing, ++k) {
        const float radius = 0.3f * std::sqrt(static_cast<float>(k)), angle = 2.4f * static_cast<float>(k);
        const engine::Vec3 spot = at + engine::Vec3{radius * std::cos(angle), radius * std::sin(angle), 0};
        if (Bee* bee = BeeSpawnData{BEE_TYPE::Normal, 1}.Spawn(spot, &level->GetTransform())) {
            bee->FlyToTarget({2, 1}, false, false, {});
            hive->beesSpawned.emplace_back(bee);
        }
    }
}

int BeesFlying() {
    int n = 0;
    for (Bee* bee : engine::FindObjectsOfType<Bee>())
        n += !bee->stopped;
    return n;
}

void BM_BusiestLevelBeesInFlight(benchmark::State& state) {
    const int swarm = static_cast<int>(state.range(0));
    std::filesystem::path overlay = WriteOverlay();
    engine::Log::SetEcho(false);
    engine::Store::CloseInstance();
    engine::DataDir::Set(overlay / "store");
    auto roots = engine::Resources::Roots();
    std::vector<std::string> patched{overlay.string()};
    patched.insert(patched.end(), roots.begin(), roots.end());
    engine::Resources::SetRoots(patched);
    {
        engine::World world;
        auto physics = engine::physics::Install(world);
        engine::input::InputSystem input;
        input.Install();
        game::RegisterComponents();
        engine::anim::RegisterComponents();
        engine::tween::RegisterComponents();
        engine::ui::RegisterComponents();
        engine::audio::RegisterComponents();
        RegisterActorComponents();

        auto attempt = [&] {
            game::SetStartLevel(kLevel);
            engine::SceneManager::LoadSceneNow("GamePlay");
            for (int i = 0; i < 120 && GamePlayController::Instance()->GameState() != GAME_STATE::SETUP; ++i)
                world.Frame();
            std::string error;
            input.SetScript(engine::input::ScriptPlayer::Load(game::ReplayScriptFile("solution"), error));
            // Until the last wave is out (4 s into play), then the swarm is held at its size.
            for (int i = 0; i < 1200 && GamePlayController::Instance()->GameState() != GAME_STATE::PLAY; ++i)
                world.Frame();
            world.Frames(5 * 60);
            TopUp(swarm);
            world.Frame();
        };
        attempt();
        if (BeesFlying() < swarm) {
            state.SkipWithError("the level never had its swarm in flight");
        } else {
            double ms = 0;
            std::int64_t frames = 0;
            for (auto _ : state) {
                if (GamePlayController::Instance()->GameState() != GAME_STATE::PLAY || BeesFlying() < swarm) {
                    state.PauseTiming();
                    if (GamePlayController::Instance()->GameState() != GAME_STATE::PLAY)
                        attempt();
                    else
                        TopUp(swarm);
                    state.ResumeTiming();
                }
                auto begin = std::chrono::steady_clock::now();
                world.Frame();
                ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                          .count();
                ++frames;
            }
            state.counters["ms_per_frame"] = ms / static_cast<double>(frames);
            state.counters["bees_in_flight"] = BeesFlying();
        }
    }
    engine::Resources::SetRoots(roots);
    engine::Store::CloseInstance();
    engine::DataDir::Set({});
    std::filesystem::remove_all(overlay);
}
BENCHMARK(BM_BusiestLevelBeesInFlight)
    ->Arg(60)
    ->Arg(300)
    ->ArgName("bees")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

} // namespace

BENCHMARK_MAIN();
