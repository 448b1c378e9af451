/*
 * Ink reported through OnInk adds up on the registered instance until both the spacing and the
 * time limit are met, then one grain plays and both measures restart.
 */
#include "toolkit/sound_pen.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/sound_manager.h"

namespace toolkit {

void SoundPen::OnInk(float length) {
    SoundPen* pen = Instance();
    NTool::Sound::SoundManager* manager = NTool::Sound::SoundManager::Instance();
    if (!pen || !manager || !pen->clipDraw || length <= 0) return;
    pen->inkSinceGrain += length;
    const double now = engine::Time::UnscaledTime();
    // Ink held back only by the time limit stays counted, so a later call can still release the
    // grain.
    if (pen->inkSinceGrain < pen->spacing || now - pen->lastGrainTime < pen->minInterval) return;
    pen->inkSinceGrain = 0;
    pen->lastGrainTime = now;
    ++pen->grains;
    manager->PlaySoundCreateItem(pen->clipDraw, pen->volume);
}

void SoundPen::OnStrokeStart() {
    if (SoundPen* pen = Instance()) pen->inkSinceGrain = pen->spacing;
}

void SoundPen::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void SoundPen::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the live pen.
    if (instance.Get() == this) instance.Reset();
}

} // namespace toolkit
