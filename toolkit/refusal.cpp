/*
 * Plays the denied sound on every refusal, then shakes the tapped element if it has a
 * RectTransform and reports the reason if there is one.
 */
#include "toolkit/refusal.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/notice_line.h"
#include "toolkit/shake.h"
#include "toolkit/sound_ui.h"

namespace toolkit {

void Refuse(engine::Component* tapped, const std::string& reason) {
    SoundUI::OnDenied();
    if (tapped)
        if (auto* rect = tapped->GetComponent<engine::ui::RectTransform>()) Shake(*rect);
    if (reason.empty()) return;
    engine::Log::Info("Refused: ", reason);
    // Without a current NoticeLine the reason reaches only the log.
    if (NoticeLine* line = NoticeLine::Current()) line->Say(reason);
}

} // namespace toolkit
