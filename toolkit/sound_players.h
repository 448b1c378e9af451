#pragma once
// SoundSingle and SoundLoop: the sound manager's two single-channel players. SoundSingle plays one
// interface sound at a time (a new one cuts the last off); SoundLoop plays one looping sound (the bees'
// buzz during play). Both drive the AudioSource on their own object (unless the document names another)
// and ignore calls without a source or a clip.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

#include <memory>

namespace toolkit {

/// One audio source used as a channel.
class SoundChannel : public engine::Component {
public:
    engine::Ref<engine::audio::AudioSource> audioSource;

    /// True while the channel is muted.
    bool Mute() const { return audioSource && audioSource->mute; }
    /// Mutes or unmutes the channel (a playing sound goes on silently).
    void SetMute(bool mute);

    void Awake() override;

protected:
    /// Plays `clip` from the start at `volume`, looping or once.
    void PlayOn(std::shared_ptr<engine::audio::AudioClip> clip, float volume, bool loop);
};

/// The channel of single interface sounds.
class SoundSingle : public SoundChannel {
public:
    /// Plays `clip` once from the start at `volume`, cutting off the previous sound.
    virtual void PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume);

    static void DescribeFields(engine::FieldList<SoundSingle>& f) {
        f("audioSource", &SoundChannel::audioSource);
    }
};

/// The channel of the looping sound.
class SoundLoop : public SoundChannel {
public:
    /// Loops `clip` from the start at `volume`, replacing the current loop.
    virtual void PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume);
    /// Stops the loop.
    virtual void StopSound();

    static void DescribeFields(engine::FieldList<SoundLoop>& f) {
        f("audioSource", &SoundChannel::audioSource);
    }
};

} // namespace toolkit
