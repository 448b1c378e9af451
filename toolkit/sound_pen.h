#pragma once
// SoundPen: the scratch of the pen while a stroke is drawn. The drawing code reports the ink each move
// lays down; every `spacing` of ink the pen plays one short grain of `clipDraw` as a pooled one-shot, at
// most one per `minInterval` seconds. The scratch so follows the speed of the finger, a resting finger is
// silent, and the Sound setting mutes it like every other effect. One instance at a time; a second one
// destroys its own object.
//
//   toolkit::SoundPen::OnInk(segmentLength);   // from the drawing code, per point added

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace toolkit {

/// Holder of the pen's scratch sound.
class SoundPen : public engine::Component {
public:
    std::shared_ptr<engine::audio::AudioClip> clipDraw;
    float spacing = 0.3f;      // world units of ink between grains
    float minInterval = 0.04f; // seconds between grains at the least
    float volume = 0.8f;

    /// The live instance, or nullptr.
    static SoundPen* Instance() { return instance.Get(); }
    /// Counts `length` more ink of the stroke being drawn, playing a grain when one is due (a no-op without
    /// a pen or a sound manager).
    static void OnInk(float length);
    /// Forgets the ink counted so far, so the next stroke starts with a grain (a no-op without a pen).
    static void OnStrokeStart();
    /// Grains played since the pen was made.
    int Grains() const { return grains; }

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SoundPen>& f) {
        f("clipDraw", &SoundPen::clipDraw)("spacing", &SoundPen::spacing)(
            "minInterval", &SoundPen::minInterval)("volume", &SoundPen::volume);
    }

private:
    static inline engine::Ref<SoundPen> instance;
    float inkSinceGrain = 0;
    double lastGrainTime = -1e9;
    int grains = 0;
};

} // namespace toolkit
