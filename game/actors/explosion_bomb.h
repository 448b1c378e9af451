#pragma once
// ExplosionBomb: the effect a bomb leaves behind. It plays its sound (a one-shot of the sound manager) when
// enabled and removes its own object after `timeToLive` seconds.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace game::actors {

/// A bomb's explosion effect.
class ExplosionBomb : public engine::Component {
public:
    float timeToLive = 2;
    std::shared_ptr<engine::audio::AudioClip> clip;
    float timeCurrent = 0;

    /// Plays `clip` once at full volume through the sound manager (nothing without a clip or a manager).
    void PlaySound();

    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<ExplosionBomb>& f) {
        f("timeToLive", &ExplosionBomb::timeToLive)("clip", &ExplosionBomb::clip);
    }
};

} // namespace game::actors
