/*
 * Draws hint strokes by following a moving pointer. HintLevel passes Show and Hide on to its
 * hints; each hint restarts the pointer's PathTween, samples the pointer into a line on Update,
 * and stops when the tween's completion callback fires.
 */
#include "game/actors/hint_level.h"

#include "engine/core/game_object.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/actor_host.h"

namespace game::actors {

namespace {
engine::tween::PathTween* PathOf(const engine::Ref<engine::GameObject>& pointer) {
    engine::GameObject* p = pointer.Get();
    return p ? p->GetComponent<engine::tween::PathTween>() : nullptr;
}
} // namespace

void HintObject::Awake() {
    if (engine::tween::PathTween* path = PathOf(pointer)) {
        // The callback holds a Ref, not a bare `this`, so a path that ends after the hint is gone
        // does nothing.
        engine::Ref<HintObject> self(this);
        path->onComplete = [self] {
            if (HintObject* me = self.Get()) me->_OnMoveCompleted();
        };
    }
}

void HintObject::Show() {
    GetGameObject()->SetActive(true);
    isPlay = true;
    isCompleted = false;
    if (engine::tween::PathTween* path = PathOf(pointer)) path->Restart();
}

void HintObject::Hide() {
    isPlay = false;
    isCompleted = false;
    // Count and line are emptied together, so the next Show starts again at point 0; Show itself
    // clears no points.
    pointsCount = 0;
    if (engine::render::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
    GetGameObject()->SetActive(false);
}

void HintObject::AddPoint(engine::Vec3 _position) {
    engine::render::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    // The line must grow before the point is written: with 4 points, the count becomes 5 and index
    // 4 is set.
    ++pointsCount;
    line->SetPositionCount(pointsCount);
    line->SetPosition(pointsCount - 1, _position);
}

void HintObject::Update() {
    // Once PLAY begins the line stops growing, even if the pointer is still on its way.
    if (CurrentGameState() == GAME_STATE::PLAY || !isPlay || isCompleted) return;
    if (engine::GameObject* p = pointer.Get()) AddPoint(p->GetTransform().Position());
}

void HintObject::_OnMoveCompleted() {
    // Completion counts once per Show, so a repeated callback does not restart the line's tween.
    if (isCompleted) return;
    isCompleted = true;
    if (engine::render::LineRenderer* line = lineRenderer.Get())
        if (auto* tween = line->GetComponent<engine::tween::TweenAnimation>()) tween->Restart();
}

void HintLevel::Show() {
    isShow = true;
    for (const auto& hint : hintObjects)
        if (HintObject* h = hint.Get()) h->Show();
}

void HintLevel::Hide() {
    for (const auto& hint : hintObjects)
        if (HintObject* h = hint.Get()) h->Hide();
}

void HintLevel::LoadAssets() {
    // Clearing first keeps a second run from listing the same hints twice.
    hintObjects.clear();
    for (HintObject* hint : GetGameObject()->GetComponentsInChildren<HintObject>(false))
        hintObjects.emplace_back(hint);
}

} // namespace game::actors
