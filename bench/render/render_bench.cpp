// Rendering costs on the software target at 540×960: a busy scene per frame, and the first rasterisation
// of a 512×512 SVG.

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/silent_drivers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace engine;
using namespace engine::render;

namespace {

std::string BeeSvg(int size) {
    std::string s = std::to_string(size);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + s + "' height='" + s +
           "' viewBox='0 0 96 96'><ellipse cx='48' cy='52' rx='34' ry='26' fill='#ffd23f'/>"
           "<path d='M30 30 Q24 52 30 74 L40 76 Q34 52 40 28 Z' fill='#2b2118'/>"
           "<path d='M52 27 Q46 52 52 77 L62 75 Q56 52 62 29 Z' fill='#2b2118'/>"
           "<ellipse cx='40' cy='20' rx='15' ry='13' fill='#d8f0ff' opacity='0.8'/>"
           "<circle cx='70' cy='46' r='6' fill='#2b2118'/></svg>";
}

void BM_BusySceneFrame(benchmark::State& state) {
    support::UseSilentDrivers();
    World world;
    Display display(DisplayDef{.headless = true});
    if (!display.Ok()) {
        state.SkipWithError(display.Error().c_str());
        return;
    }
    display.Install();
    Random::InitState(1);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    auto bee = Sprite::FromSvg(BeeSvg(48), "bench bee");
    const auto sprites = static_cast<int>(state.range(0));
    const auto lines = static_cast<int>(state.range(1));
    const auto bursts = static_cast<int>(state.range(2));
    const bool rotated = state.range(3) != 0;
    for (int i = 0; i < sprites; ++i) {
        GameObject* o = GameObject::Create("Bee");
        o->GetTransform().SetPosition({Random::Range(-2.6f, 2.6f), Random::Range(-4.8f, 4.8f)});
        if (rotated) o->GetTransform().SetRotation(Random::Range(0.0f, 360.0f));
        float s = 0.6f + 0.2f * static_cast<float>(i % 4); // a few sizes, as a level has
        o->GetTransform().SetLocalScale({i % 2 ? -s : s, s, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = bee;
        r->sortingOrder = i % 7;
    }
    for (int l = 0; l < lines; ++l) {
        auto* line = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
        line->widthMultiplier = 0.08f;
        line->startColor = line->endColor = {0.2f, 0.2f, 0.5f, 1}; // one ink colour, like strokes
        for (int p = 0; p < 200; ++p) {
            float t = static_cast<float>(p) / 199.0f;
            line->positions.push_back({-2.5f + 5 * t, -4.5f + l * 0.45f + 0.3f * std::sin(t * 12 + l)});
        }
    }
    auto* particles = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    particles->Clear();
    particles->burstCount = bursts;
    particles->lifetime = 1000; // stays at 200 for the whole run
    particles->gravity = 0;
    particles->speedMin = particles->speedMax = 0.001f;
    particles->Play();

    world.Frame(); // rasterises the sprite once
    for (auto _ : state)
        world.Frame();
    state.counters["sprites"] = sprites;
    state.counters["lines"] = lines;
    state.counters["rotated"] = rotated;
    state.counters["particles"] = particles->ParticleCount();
}
// Arguments: sprites, lines of 200 points, particles, sprites rotated (1) or upright and mirrored (0).
// The first row is the busy scene; the others show where its time goes. Upright sprites take the blitter,
// rotated ones are textured triangles.
BENCHMARK(BM_BusySceneFrame)
    ->Args({300, 20, 200, 0})
    ->Args({300, 20, 200, 1})
    ->Args({300, 0, 0, 0})
    ->Args({300, 0, 0, 1})
    ->Args({0, 20, 0, 0})
    ->Args({0, 0, 200, 0})
    ->Args({0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_FirstRasterisationOfA512Svg(benchmark::State& state) {
    auto sprite = Sprite::FromSvg(BeeSvg(512), "bench 512");
    for (auto _ : state)
        benchmark::DoNotOptimize(sprite->RasteriseUncached(512));
}
BENCHMARK(BM_FirstRasterisationOfA512Svg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
