// A screen of 150 widgets — 50 panels with a filled bar, a button and a label each — laid out and drawn
// into the headless software display. The figure is one frame of layout plus drawing, in ms. Labels are
// rendered once and then drawn from their cache, as in the game.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/support/silent_drivers.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

ui::RectTransform* Rect(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent->GetTransform());
    auto* r = o->AddComponent<ui::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

void BM_LayoutAndDraw150Widgets(benchmark::State& state) {
    support::UseSilentDrivers();
    World world;
    render::Display display(render::DisplayDef{.headless = true});
    if (!display.Ok()) {
        state.SkipWithError(display.Error().c_str());
        return;
    }
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::CanvasScaler>();
    for (int i = 0; i < 50; ++i) {
        Vec2 at{20.0f + static_cast<float>(i % 5) * 210, -20.0f - static_cast<float>(i / 5) * 190};
        auto* bar = Rect(root, "Bar", at, {200, 60})->GetGameObject()->AddComponent<ui::Image>();
        bar->type = ui::ImageType::Filled;
        bar->fillMethod = ui::FillMethod::Radial360;
        bar->fillAmount = 0.1f + 0.017f * static_cast<float>(i);
        bar->color = {0.3f, 0.7f, 0.4f, 1};
        auto* button = Rect(root, "Button", at + Vec2{0, -70}, {200, 50})->GetGameObject();
        button->AddComponent<ui::Image>()->color = {0.2f, 0.5f, 0.9f, 1};
        button->AddComponent<ui::Button>();
        auto* label =
            Rect(root, "Label", at + Vec2{0, -125}, {200, 50})->GetGameObject()->AddComponent<ui::Text>();
        label->text = "Level <color=#FFD54FFF>" + std::to_string(i + 1) + "</color>";
        label->fontSize = 36;
    }
    world.Frame();
    render::Renderer& renderer = display.GetRenderer();
    canvas->Draw(renderer); // first draw renders the labels
    for (auto _ : state) {
        canvas->UpdateLayout();
        canvas->Draw(renderer);
    }
    state.counters["widgets"] = 150;
}
BENCHMARK(BM_LayoutAndDraw150Widgets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
