#pragma once
// TweenAnimation: a tween authored on an object in a document. It plays whenever the component is
// enabled (unless playOnEnable is off), and Restart() plays it again from its start value — the form
// panels use for pop-ins and blinking clocks.
//
//   {"type": "TweenAnimation", "kind": 2, "from": [0, 0], "to": [1, 1], "duration": 0.3, "ease": 8}

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/tween/tween.h"

#include <functional>

namespace engine::tween {

/// What an authored tween moves.
enum class TweenKind {
    LocalMove = 0,    // Transform local position, from/to
    Move = 1,         // Transform world position, from/to
    Scale = 2,        // Transform local scale, from/to
    LocalRotate = 3,  // Transform local rotation, from.x/to.x degrees
    AnchoredMove = 4, // ui::RectTransform anchored position, from/to
    Fill = 5,         // ui::Image fill amount, from.x/to.x
    Color = 6,        // ui::Graphic colour, fromColor/toColor
    Alpha = 7,        // ui::CanvasGroup alpha, from.x/to.x
};

/// An authored, restartable tween of its own object.
class TweenAnimation : public Component {
public:
    TweenKind kind = TweenKind::Scale;
    Vec3 from{0, 0, 0};
    Vec3 to{1, 1, 1};
    engine::Color fromColor{1, 1, 1, 0};
    engine::Color toColor{1, 1, 1, 1};
    bool useFrom = true; // start at `from` (else at the current value)
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool playOnEnable = true;

    /// Called each time the tween completes.
    std::function<void()> onComplete;

    /// Plays from the start value again (delay included).
    void Restart();
    /// Holds the tween where it is.
    void Pause();
    /// Resumes after Pause (starts it when it is not running).
    void Play();
    /// Stops the tween where it is.
    void Kill();
    /// True while the tween runs and is not paused.
    bool IsPlaying() const { return tween_.IsPlaying(); }

    static void DescribeFields(FieldList<TweenAnimation>& f) {
        f("kind", &TweenAnimation::kind)("from", &TweenAnimation::from)("to", &TweenAnimation::to)(
            "fromColor", &TweenAnimation::fromColor)("toColor", &TweenAnimation::toColor)(
            "useFrom", &TweenAnimation::useFrom)("duration", &TweenAnimation::duration)(
            "delay", &TweenAnimation::delay)("ease", &TweenAnimation::ease)("loops", &TweenAnimation::loops)(
            "loopType", &TweenAnimation::loopType)("realTime", &TweenAnimation::realTime)(
            "playOnEnable", &TweenAnimation::playOnEnable);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween Make();
    Tween tween_;
};

} // namespace engine::tween
