// The busiest authored level (first map, level 20: three hives, 60 bees) in the headless gameplay scene
// with the solution drawn: ms per frame while all its bees fly (and with the swarm topped up to 300 and
// 600, whose ratio gives the cost's growth with the swarm), physics and update included, no rendering.

#include "bench/physics/raw_world.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/level_controller.h"
#include "tests/support/play_session.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <chrono>
#include <memory>
#include <string>

using game::actors::Bee;
using game::actors::Beehive;
using game::actors::BeeSpawnData;
using game::actors::GAME_STATE;
using game::gameplay::GamePlayController;
using game::gameplay::LevelController;
using game::progression::BEE_TYPE;

namespace {

constexpr int kLevel = 20;

int BeesFlying() {
    int n = 0;
    for (Bee* bee : engine::FindObjectsOfType<Bee>())
        n += !bee->stopped;
    return n;
}

// Bees the hazards took are replaced around the first hive's spawn point, so the swarm keeps its size.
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

void BM_BusiestLevelBeesInFlight(benchmark::State& state) {
    const int swarm = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    support::PlaySession session;
    engine::World& world = session.world;

    auto attempt = [&] {
        session.StartAt(kLevel);
        std::string error;
        session.PlayScript("solution", error);
        // Until the last wave is out (4 s into play), then the swarm is held at its size.
        session.RunUntil(GAME_STATE::PLAY, 1200);
        world.Frames(5 * 60);
        TopUp(swarm);
        world.Frame();
        TopUp(swarm); // the first frame's hazards may already have taken some
    };
    attempt();
    if (BeesFlying() < swarm) {
        state.SkipWithError("the level never had its swarm in flight");
        return;
    }
    // The bare program: the same bodies copied into a plain Box2D world, stepped as often and the same way
    // as the game's each frame. Its bees do not home in, so it measures the library's share, not the game.
    engine::physics::PhysicsSystem& physics = *engine::physics::PhysicsSystem::Current();
    std::unique_ptr<b2World> bare = bench::CopyWorld(physics.GetSimulationWorld());
    double ms = 0, bareMs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (GamePlayController::Instance()->GameState() != GAME_STATE::PLAY || BeesFlying() < swarm) {
            state.PauseTiming();
            if (GamePlayController::Instance()->GameState() != GAME_STATE::PLAY)
                attempt();
            else
                TopUp(swarm);
            bare = bench::CopyWorld(physics.GetSimulationWorld());
            state.ResumeTiming();
        }
        const std::uint64_t steps = physics.StepCount();
        auto begin = std::chrono::steady_clock::now();
        world.Frame();
        auto end = std::chrono::steady_clock::now();
        ms += std::chrono::duration<double, std::milli>(end - begin).count();
        for (std::uint64_t i = steps; i < physics.StepCount(); ++i)
            bench::StepLikeTheLayer(*bare, {}, world.Def().fixedDeltaTime);
        bareMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - end).count();
        ++frames;
    }
    state.counters["ms_per_frame"] = ms / static_cast<double>(frames);
    state.counters["bare_ms_per_frame"] = bareMs / static_cast<double>(frames);
    state.counters["bees_in_flight"] = BeesFlying();
}
BENCHMARK(BM_BusiestLevelBeesInFlight)
    ->Arg(60)
    ->Arg(300)
    ->Arg(600)
    ->ArgName("bees")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

} // namespace

BENCHMARK_MAIN();
