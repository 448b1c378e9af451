#include "game/progression/ui_loading.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game::progression {

void UILoading::Show(std::vector<EventLoading> events, std::function<void()> onStart,
                     std::function<void()> onCompleted_, SCENE_NAME sceneName_, float timeLoading_) {
    listEvent = std::move(events);
    onCompleted = std::move(onCompleted_);
    sceneName = sceneName_;
    if (timeLoading_ > 0) timeLoading = timeLoading_;
    Init();
    SetProcess(0);
    shown = true;
    GetGameObject()->SetActive(true);
    if (onStart) onStart();
    StopAllCoroutines();
    StartCoroutine(IELoading());
}

void UILoading::Awake() {
    current = engine::Ref<UILoading>(this);
    if (!shown) GetGameObject()->SetActive(false);
}

void UILoading::Init() {
    process = 0;
    timeCurrent = 0;
}

bool UILoading::IsShowing() const {
    return GetGameObject()->ActiveInHierarchy();
}

engine::Routine UILoading::IELoading() {
    // A bar of no length fills at once rather than dividing by zero.
    while (timeCurrent <= timeLoading) {
        timeCurrent += engine::Time::DeltaTime();
        SetProcess(timeLoading > 0 ? timeCurrent / timeLoading : 1.0f);
        ShowEvent();
        co_await engine::WaitForFixedUpdate{};
    }
    Hide();
}

void UILoading::ShowEvent() {
    for (EventLoading& event : listEvent) {
        if (event.IsPlayed() || event.TimeEventPlay() > timeCurrent) continue;
        event.SetIsPlayed(true);
        event.StartAction();
    }
}

void UILoading::Hide() {
    if (onCompleted) onCompleted();
    if (sceneName == SCENE_NAME::NONE) {
        GetGameObject()->SetActive(false);
        return;
    }
    StartCoroutine(IELoadScene(SceneNameText(sceneName)));
}

engine::Routine UILoading::IELoadScene(std::string scene) {
    engine::Log::Info("Loading scene ", scene);
    std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(scene);
    // Polled a frame at a time: the routine ends with this object when the new scene replaces the old.
    while (operation && !operation->IsDone())
        co_await engine::NextFrame{};
    // A failed load keeps the old scene; the screen closes so the player is not stuck behind it.
    GetGameObject()->SetActive(false);
}

void UILoading::SetProcess(float value) {
    process = engine::Mathf::Clamp01(value);
    if (imgProcess) imgProcess->fillAmount = process;
    SetPercent(process);
    if (rtfArrow && rtfMask) rtfArrow->anchoredPosition.x = rtfMask->Size().x * process;
}

void UILoading::SetPercent(float value) {
    if (txtPercent) txtPercent->text = PercentText(value);
}

std::string UILoading::PercentText(float value) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    double percent = std::clamp(std::nearbyint(static_cast<double>(value) * 100.0), 0.0, 100.0);
    return RW::Utilities::CompositeFormat(FORMAT_PROCCESS, {std::to_string(static_cast<int>(percent))});
}

} // namespace game::progression
