#pragma once
// BarWinAnimation: the win screen's banner, a skeleton drawn in the interface. Show plays `start` once and
// then loops `idle`; the animation event named `eventFire` switches the banner's effects on (confetti
// bursts authored as interface objects that play when switched on). Hide switches the effects and the
// banner off.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "toolkit/setup_animation.h"

#include <string>
#include <vector>

namespace game::gameplay {

/// The win banner.
class BarWinAnimation : public RW::Tools::SetupAnimationCanvas {
public:
    std::string idle;
    std::string start;
    std::string eventFire;
    std::vector<engine::Ref<engine::GameObject>> effects;

    /// Switches the banner on and plays its entrance, then its idle loop.
    void Show();
    /// Switches the effects and the banner off.
    void Hide();
    /// Fires the effects on the `eventFire` event.
    void Event(engine::anim::TrackEntry& entry, const engine::anim::EventKey& event) override;

    static void DescribeFields(engine::FieldList<BarWinAnimation>& f) {
        f("idle", &BarWinAnimation::idle)("start", &BarWinAnimation::start)(
            "eventFire", &BarWinAnimation::eventFire)("effects", &BarWinAnimation::effects);
    }
};

} // namespace game::gameplay
