#pragma once
// UILoading: the loading screen that covers every change of scene. It is a plain scene component (not
// a panel); each scene has one, referenced by the scene's controller.
//
//   Show(events, onStart, onCompleted, sceneName, timeLoading): activates the screen, runs onStart, and
//   fills the bar over `timeLoading` seconds (a time of 0 or less keeps the previous one). The routine
//   advances once per physics step in game time and runs every due event once, in list order. When the
//   bar is full, Hide(): onCompleted runs, then the scene named by sceneName loads asynchronously and
//   the screen deactivates once it has; towards NONE the screen only deactivates.
//
// The bar is an Image whose fill amount is the progress; an optional marker travels along the bar's
// area and an optional label shows the percentage ("{0}%", halves rounded to even).
//
// The screen's object is authored active: when it wakes it becomes the scene's loading screen
// (Current()) and hides itself until a Show.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/event_loading.h"
#include "game/progression/scene_name.h"

#include <functional>
#include <string>
#include <vector>

namespace game::progression {

/// The scene-change loading screen.
class UILoading : public engine::Component {
public:
    static inline const std::string FORMAT_PROCCESS = "{0}%";

    float timeLoading = 8;
    engine::Ref<engine::ui::Image> imgProcess;
    engine::Ref<engine::ui::RectTransform> rtfMask;
    engine::Ref<engine::ui::RectTransform> rtfArrow;
    engine::Ref<engine::ui::Text> txtPercent;

    /// Opens the screen and starts filling the bar; `sceneName` loads when it is full.
    virtual void Show(std::vector<EventLoading> events, std::function<void()> onStart,
                      std::function<void()> onCompleted, SCENE_NAME sceneName, float timeLoading);
    /// Runs onCompleted, then loads the target scene (or just closes towards NONE).
    virtual void Hide();
    /// The bar's progress, 0..1.
    float Process() const { return process; }
    /// Sets the progress (clamped to 0..1) and refreshes the bar, the marker and the label.
    void SetProcess(float value);
    /// Writes "{0}%" of `process` × 100 (halves to even, clamped to 0..100) into the label.
    void SetPercent(float process);
    /// Resets the progress and the elapsed time to 0.
    void Init();
    /// Seconds since the screen opened.
    float TimeCurrent() const { return timeCurrent; }
    /// The scene the screen leads to.
    SCENE_NAME SceneName() const { return sceneName; }
    /// The events of the current showing.
    const std::vector<EventLoading>& Events() const { return listEvent; }
    /// True while the screen's object is active.
    bool IsShowing() const;

    /// The loading screen of the scene shown now (the one that woke last), or nullptr.
    static UILoading* Current() { return current.Get(); }

    /// The percentage text for a progress (what SetPercent writes).
    static std::string PercentText(float process);

    /// Becomes the scene's loading screen and stays out of sight until shown.
    void Awake() override;
    void OnDestroy() override {
        if (current.Get() == this) current.Reset();
    }

    static void DescribeFields(engine::FieldList<UILoading>& f) {
        f("timeLoading", &UILoading::timeLoading)("imgProcess", &UILoading::imgProcess)(
            "rtfMask", &UILoading::rtfMask)("rtfArrow", &UILoading::rtfArrow)("txtPercent",
                                                                              &UILoading::txtPercent);
    }

private:
    engine::Routine IELoading();
    engine::Routine IELoadScene(std::string scene);
    void ShowEvent();

    static inline engine::Ref<UILoading> current;
    bool shown = false;
    std::vector<EventLoading> listEvent;
    float process = 0;
    float timeCurrent = 0;
    std::function<void()> onCompleted;
    SCENE_NAME sceneName = SCENE_NAME::NONE;
};

} // namespace game::progression
