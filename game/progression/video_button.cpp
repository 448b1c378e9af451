/*
 * Picks one of two answers to a tap, by whether a reward is ready at that moment; starts no video.
 */
#include "game/progression/video_button.h"

#include "game/progression/system_variables.h"
#include "toolkit/refusal.h"
#include "toolkit/sound_ui.h"

namespace game::progression {

void ClickForVideo(engine::Component* button) {
    if (SystemVariables::IsRewardReady())
        toolkit::SoundUI::OnClick_Button();
    else
        toolkit::Refuse(button, toolkit::kNoVideoLine);
}

} // namespace game::progression
