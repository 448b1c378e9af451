/*
 * Show starts the skeleton's animations, whose named event later comes back through Event to
 * switch the effects on.
 */
#include "game/gameplay/bar_win_animation.h"

namespace game::gameplay {

void BarWinAnimation::Show() {
    GetGameObject()->SetActive(true);
    SetAnimation(start, false);
    // Queued behind the entrance; setting it directly would replace the entrance at once.
    AddAnimation(idle, true, 0);
}

void BarWinAnimation::Hide() {
    for (auto& effect : effects)
        if (effect) effect->SetActive(false);
    GetGameObject()->SetActive(false);
}

void BarWinAnimation::Event(engine::anim::TrackEntry& /*entry*/, const engine::anim::EventKey& event) {
    if (event.name != eventFire) return;
    for (auto& effect : effects) {
        if (!effect) continue;
        effect->SetActive(false); // a second event replays the burst from its start
        effect->SetActive(true);
    }
}

} // namespace game::gameplay
