#pragma once
// SoundItem: one pooled one-shot player. Init starts a clip; the item watches its source every frame and,
// once the clip has ended, goes back to its pool and then runs its completion. Pausing holds the item in
// use; Stop ends it at once without the completion.
//
//   idle (in the pool's idle list, inactive) → playing (in use) → complete → idle again, or destroyed

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <functional>
#include <memory>

namespace NTool::Sound {

class SoundItemPooling;

/// A pooled one-shot sound.
class SoundItem : public engine::Component {
public:
    engine::Ref<SoundItemPooling> soundItemPooling;

    /// True while it plays (not paused, not finished).
    bool IsPlay() const { return isPlay; }
    /// True once it has finished or been stopped.
    bool IsComplete() const { return isComplete; }
    /// The source's loop flag.
    bool IsLoop();
    /// The source's mute flag.
    bool Mute();
    /// Mutes or unmutes the source.
    void SetMute(bool mute);
    /// The source's pitch.
    float Pitch();
    /// Sets the source's pitch.
    void SetPitch(float pitch);

    /// Starts `clip` at `volume`; ignored when already started since the last reset. Without a clip or a
    /// source the item completes (and is recycled) in the next frame.
    void Init(std::shared_ptr<engine::audio::AudioClip> clip, float volume = 1,
              std::function<void()> onComplete = {});
    /// Pauses or resumes (ignored once complete).
    void Pause(bool isPause);
    /// Stops now and goes back to the pool; the completion is not run.
    void Stop();
    /// Clears the flags and the completion; pitch 1, stopped, no clip.
    void ToDefault();

    void Update() override;

    static void DescribeFields(engine::FieldList<SoundItem>& f) {
        f("soundItemPooling", &SoundItem::soundItemPooling);
    }

private:
    engine::audio::AudioSource* Source();

    engine::Ref<engine::audio::AudioSource> audioSource;
    bool isInit = false;
    bool isPlay = false;
    bool isComplete = false;
    std::function<void()> onComplete;
};

} // namespace NTool::Sound
