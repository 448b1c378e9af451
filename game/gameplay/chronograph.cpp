/*
 * Writes the countdown text and uses isPlay to restart the clock's tween only once after each
 * set-up, not on every update.
 */
#include "game/gameplay/chronograph.h"

#include <string>

namespace game::gameplay {

void Chronograph::ShowTime(float time) {
    if (txtTime) txtTime->text = std::to_string(static_cast<int>(time));
}

void Chronograph::OnSetup(float time) {
    isPlay = false;
    if (clock) clock->Pause();
    ShowTime(time);
}

void Chronograph::OnUpdate(float time) {
    if (!isPlay) {
        isPlay = true;
        if (clock) clock->Restart();
    }
    ShowTime(time);
}

} // namespace game::gameplay
