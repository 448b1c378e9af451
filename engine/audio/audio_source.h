#pragma once
// Plays a clip on its own mixing channel. The playhead (`Time()`) advances with the unscaled frame time
// in the audio system's frame hook, so a headless run (fixed 1/60 s frames, a silent driver) sees exactly
// the same IsPlaying()/Time() as a windowed one: a clip that is not looped stops — IsPlaying() false,
// Time() back to 0 — in the first frame its length has passed. Pitch is stored for the game's code; it
// does not change playback. Muted sources keep running, silently.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace engine::audio {

/// The audio source component.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    ~AudioSource() override;

    /// Plays the clip from the start (restarts when already playing).
    void Play();
    /// Pauses; UnPause resumes from the same time.
    void Pause();
    /// Resumes after Pause.
    void UnPause();
    /// Stops and rewinds to 0.
    void Stop();
    /// True while playing (false when paused, stopped or finished).
    bool IsPlaying() const { return playing_ && !paused_; }
    /// True while paused.
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds into the clip.
    float Time() const { return time_; }

    /// Moves the playhead by `seconds` and ends or wraps the clip (the audio system calls this).
    void Advance(float seconds);

    void OnEnable() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { Stop(); }

    static void DescribeFields(FieldList<AudioSource>& f) {
        f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch)(
            "loop", &AudioSource::loop)("mute", &AudioSource::mute)("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    void ApplyVolume() const;
    void ReleaseChannel();
    int channel_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    friend class AudioSystem;
};

} // namespace engine::audio
