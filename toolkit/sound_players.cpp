/*
 * Both players go through PlayOn and differ in the loop flag they pass; everything acts on the
 * source that Awake settles.
 */
#include "toolkit/sound_players.h"

#include "engine/core/game_object.h"

namespace toolkit {

void SoundChannel::Awake() {
    // The lookup only fills an empty reference, so a source assigned beforehand is kept.
    if (!audioSource)
        audioSource = engine::Ref<engine::audio::AudioSource>(GetComponent<engine::audio::AudioSource>());
}

void SoundChannel::SetMute(bool mute) {
    if (audioSource) audioSource->mute = mute;
}

void SoundChannel::PlayOn(std::shared_ptr<engine::audio::AudioClip> clip, float volume, bool loop) {
    engine::audio::AudioSource* source = audioSource.Get();
    // Returning before the first assignment leaves the current sound and its settings untouched.
    if (!source || !clip) return;
    source->clip = std::move(clip);
    source->volume = volume;
    source->loop = loop;
    source->Play();
}

void SoundSingle::PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    PlayOn(std::move(clip), volume, false);
}

void SoundLoop::PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    PlayOn(std::move(clip), volume, true);
}

void SoundLoop::StopSound() {
    if (audioSource) audioSource->Stop();
}

} // namespace toolkit
