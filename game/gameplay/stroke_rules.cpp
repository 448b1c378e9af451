#include "game/gameplay/stroke_rules.h"

#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/pd2_drawing.h"
#include "game/drawing/pd2_drawing_manager.h"

#include <algorithm>

using JX_PhysicsDraw2D::PD2_Drawing;
using JX_PhysicsDraw2D::PD2_DrawingManager;

namespace game::gameplay {
namespace {

// Vanishing ink: a pale sky blue that reads as thin, short-lived ink.
constexpr engine::Color kVanishStart{0.36f, 0.72f, 0.95f, 0.9f};
constexpr engine::Color kVanishEnd{0.62f, 0.86f, 1.0f, 0.9f};
// Pinned ink: heavy slate, like iron bolted in place.
constexpr engine::Color kPinnedStart{0.30f, 0.32f, 0.40f, 1};
constexpr engine::Color kPinnedEnd{0.46f, 0.48f, 0.58f, 1};

PD2_Drawing* Template() {
    PD2_DrawingManager* manager = PD2_DrawingManager::Instance();
    return manager ? manager->drawingTemplate.Get() : nullptr;
}

// The stroke's line, also on the template (its object is inactive, so it never woke to look it up).
engine::render::LineRenderer* LineOf(PD2_Drawing& stroke) {
    return stroke.GetComponent<engine::render::LineRenderer>();
}

StrokeTemplateLook LookOf(PD2_Drawing& stroke) {
    StrokeTemplateLook look;
    look.lifeTime = stroke.lifeTime;
    look.fixedPosition = stroke.fixedPosition;
    if (engine::render::LineRenderer* line = LineOf(stroke)) {
        look.startColor = line->startColor;
        look.endColor = line->endColor;
        look.outlineColor = line->outlineColor;
    }
    return look;
}

void SetLook(PD2_Drawing& stroke, const StrokeTemplateLook& look) {
    stroke.lifeTime = look.lifeTime;
    stroke.fixedPosition = look.fixedPosition;
    if (engine::render::LineRenderer* line = LineOf(stroke)) {
        line->startColor = look.startColor;
        line->endColor = look.endColor;
        line->outlineColor = look.outlineColor;
    }
}

engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

} // namespace

void StrokeRules::Awake() {
    // A level that replaces this one may wake before the old one is gone: it inherits what the old one
    // saved, so the template is always put back as the scene made it.
    if (StrokeRules* previous = current.Get(); previous && previous != this)
        saved = previous->saved;
    else if (PD2_Drawing* templ = Template())
        saved = LookOf(*templ);
    current = engine::Ref<StrokeRules>(this);
    Apply();
}

void StrokeRules::Start() {
    listeners_.Add(game::actors::GAME_STATE::SETUP, Core::Action(this, &StrokeRules::OnSetup));
    listeners_.Add(game::actors::GAME_STATE::PLAY, Core::Action(this, &StrokeRules::OnPlay));
}

void StrokeRules::OnDestroy() {
    listeners_.RemoveAll();
    if (current.Get() != this) return;
    Restore();
    current.Reset();
}

void StrokeRules::Apply() {
    PD2_Drawing* templ = Template();
    if (!templ) return;
    StrokeTemplateLook drawn = saved;
    // The template's own countdown runs only while strokes are drawn; this component counts from play.
    drawn.lifeTime = 0;
    drawn.fixedPosition = fixedPosition;
    if (fixedPosition) {
        drawn.startColor = kPinnedStart;
        drawn.endColor = kPinnedEnd;
    } else if (lifeTime > 0) {
        drawn.startColor = kVanishStart;
        drawn.endColor = kVanishEnd;
    }
    SetLook(*templ, drawn);
    look = drawn;
}

void StrokeRules::Restore() {
    if (PD2_Drawing* templ = Template()) SetLook(*templ, saved);
}

void StrokeRules::OnSetup() {
    playing = false;
    playTime = 0;
}

void StrokeRules::OnPlay() {
    playing = true;
    playTime = 0;
}

void StrokeRules::Update() {
    if (!playing || lifeTime <= 0) return;
    playTime += engine::Time::DeltaTime();
    Age();
}

void StrokeRules::Age() {
    PD2_DrawingManager* manager = PD2_DrawingManager::Instance();
    if (!manager) return;
    const float left = lifeTime - playTime;
    const float fade = fadeTime > 0 ? std::clamp(left / fadeTime, 0.0f, 1.0f) : 1.0f;
    // Copied: removing a stroke changes the manager's list.
    const std::vector<engine::Ref<PD2_Drawing>> strokes = manager->DrawingList();
    for (const auto& ref : strokes) {
        PD2_Drawing* stroke = ref.Get();
        if (!stroke) continue;
        if (left <= 0) {
            manager->RemoveDrawing(stroke);
            continue;
        }
        if (engine::render::LineRenderer* line = LineOf(*stroke)) {
            line->startColor = WithAlpha(look.startColor, look.startColor.a * fade);
            line->endColor = WithAlpha(look.endColor, look.endColor.a * fade);
            line->outlineColor = WithAlpha(look.outlineColor, look.outlineColor.a * fade);
        }
    }
    if (left <= 0) playing = false;
}

} // namespace game::gameplay
