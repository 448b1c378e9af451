#pragma once
// Chronograph: the HUD's countdown. The text shows whole seconds (truncated towards zero); the clock icon
// stands still after a set-up and starts its authored tween at the first update of play. The controller
// updates it with the time left before each frame's decrement, so a 10-second level shows 10 in its first
// frame of play, then 9 … 1, and 0 during its last second.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text.h"

namespace game::gameplay {

/// The countdown display.
class Chronograph : public engine::Component {
public:
    engine::Ref<engine::tween::TweenAnimation> clock;
    engine::Ref<engine::ui::Text> txtTime;
    bool isPlay = false;

    /// Shows the level's full time with the clock at rest.
    void OnSetup(float time);
    /// Shows the time left; the first call after a set-up starts the clock.
    void OnUpdate(float time);

    static void DescribeFields(engine::FieldList<Chronograph>& f) {
        f("clock", &Chronograph::clock)("txtTime", &Chronograph::txtTime);
    }

private:
    void ShowTime(float time);
};

} // namespace game::gameplay
