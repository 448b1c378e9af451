// A 30-bone skeleton (a spine of 10 bones with two 10-bone limbs) with a looping animation that keys
// rotate, translate and scale on every bone and colour on every slot: the figure is one update
// (advance, pose, world matrices), without drawing.

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Json;

// Builds the skeleton document in memory, so the benchmark needs no skeleton file. Bones, slots
// and skin entries share the names b0 to b29, which is how the timelines find their targets.
Json ThirtyBones() {
    Json bones = Json::array(), slots = Json::array(), timelines = Json::object(), slotLines = Json::object();
    bones.push_back({{"name", "b0"}});
    for (int i = 1; i < 30; ++i) {
        // Bones 1 to 9 chain from the root as the spine; 10 and 20 both branch off b5, and the
        // rest follow their predecessor, so b11 hangs on b10 and b21 on b20.
        int parent = i < 10 ? i - 1 : i == 10 || i == 20 ? 5 : i - 1;
        bones.push_back({{"name", "b" + std::to_string(i)},
                         {"parent", "b" + std::to_string(parent)},
                         {"x", 0.1},
                         {"y", 0.2}});
    }
    Json skin = Json::object();
    for (int i = 0; i < 30; ++i) {
        std::string b = "b" + std::to_string(i);
        slots.push_back({{"name", b}, {"bone", b}, {"attachment", "part"}});
        skin[b] = {{"part", {{"sprite", "Sprites/Dog/nose"}}}};
        Json rotate = Json::array(), translate = Json::array(), scale = Json::array();
        // Four keys, at 0, 0.25, 0.5 and 0.75 s.
        for (int k = 0; k < 4; ++k) {
            double t = k * 0.25;
            // The angle swings by 30 between keys and is offset per bone: b3 gets -12, 18, -12,
            // 18.
            rotate.push_back({{"time", t}, {"value", (k % 2 ? 15 : -15) + i}});
            translate.push_back({{"time", t}, {"x", 0.01 * k}, {"y", -0.01 * k}});
            scale.push_back({{"time", t}, {"x", 1 + 0.05 * k}, {"y", 1 - 0.02 * k}});
        }
        timelines[b] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
        slotLines[b] = {
            {"color", {{{"time", 0}, {"color", "FFFFFFFF"}}, {{"time", 0.75}, {"color", "FF8080FF"}}}}};
    }
    return {{"bones", bones},
            {"slots", slots},
            {"skins", {{"default", skin}}},
            {"animations", {{"wave", {{"bones", timelines}, {"slots", slotLines}}}}}};
}

void BM_ThirtyBoneSkeletonUpdate(benchmark::State& state) {
    std::string error;
    // Parsed once, outside the timed loop; the skeleton and the animation state both use this
    // data.
    auto data = engine::anim::ParseSkeleton(ThirtyBones(), "bench", error, false);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::anim::Skeleton skeleton(data);
    engine::anim::AnimationState animation(data);
    animation.SetAnimation(0, "wave", true);
    for (auto _ : state) {
        // The order matters: the time advances first, Apply poses the bones for that time, and the
        // world matrices are then computed from that pose. At 1/60 s a step, 45 updates cover the
        // 0.75 s of keys.
        animation.Update(1.0f / 60.0f);
        animation.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        // Uses the last bone's matrix, so the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(skeleton.Bones().back().world);
    }
    state.counters["bones"] = 30;
}
BENCHMARK(BM_ThirtyBoneSkeletonUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
