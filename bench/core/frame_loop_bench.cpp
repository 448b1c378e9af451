// Frame-loop overhead and prefab instantiation cost of the object model.

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Empty : engine::Component {
    int ticks = 0;
    float speed = 1;
    void Update() override {}
    static void DescribeFields(engine::FieldList<Empty>& f) {
        f("ticks", &Empty::ticks)("speed", &Empty::speed);
    }
};

// 10,000 components with an empty Update: the figure is ns per component per frame.
void BM_FrameLoop10kEmptyUpdates(benchmark::State& state) {
    engine::World world;
    constexpr int kCount = 10000;
    for (int i = 0; i < kCount / 10; ++i) {
        auto* go = engine::GameObject::Create("Host");
        for (int j = 0; j < 10; ++j)
            go->AddComponent<Empty>();
    }
    world.Frame(); // run every Start once
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        world.Frame();
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    state.counters["ns_per_component_per_frame"] = ns / (static_cast<double>(state.iterations()) * kCount);
}
BENCHMARK(BM_FrameLoop10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

// A 50-object prefab (a root, 7 groups of 7 children), each object with one component of two fields.
engine::Json FiftyObjectPrefab() {
    using engine::Json;
    auto node = [](const std::string& name) {
        return Json{{"name", name},
                    {"transform", {{"position", {1, 2}}, {"rotation", 15}}},
                    {"components", Json::array({Json{{"type", "Empty"}, {"ticks", 3}, {"speed", 2.5}}})}};
    };
    Json root = node("Root");
    root["children"] = Json::array();
    for (int g = 0; g < 7; ++g) {
        Json group = node("Group" + std::to_string(g));
        group["children"] = Json::array();
        for (int c = 0; c < 6; ++c)
            group["children"].push_back(node("Leaf" + std::to_string(c)));
        root["children"].push_back(group);
    }
    return root;
}

void BM_Instantiate50ObjectPrefab(benchmark::State& state) {
    engine::Registry::Register<Empty>("Empty");
    engine::World world;
    engine::Prefab prefab;
    prefab.document = FiftyObjectPrefab();
    int made = 0;
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(prefab);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        engine::DestroyImmediate(go);
        if (++made % 64 == 0) world.Frame(); // release destroyed objects now and then
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50ObjectPrefab)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
