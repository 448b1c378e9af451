/*
 * Plays one clip on the audio source of its object, then gives itself back to the pool. Init
 * starts playback, Update polls for its end, and Update or Stop returns the item through
 * DestroyItem. The three flags hold the state between these calls, and Init is ignored until
 * ToDefault clears them.
 */
#include "toolkit/sound_item.h"

#include "engine/core/game_object.h"
#include "toolkit/sound_item_pooling.h"

namespace NTool::Sound {

engine::audio::AudioSource* SoundItem::Source() {
    if (!audioSource) audioSource = GetComponent<engine::audio::AudioSource>();
    return audioSource.Get();
}

bool SoundItem::IsLoop() {
    return Source() && Source()->loop;
}

bool SoundItem::Mute() {
    return Source() && Source()->mute;
}

void SoundItem::SetMute(bool mute) {
    if (Source()) Source()->mute = mute;
}

float SoundItem::Pitch() {
    return Source() ? Source()->pitch : 1.0f;
}

void SoundItem::SetPitch(float pitch) {
    if (Source()) Source()->pitch = pitch;
}

void SoundItem::Init(std::shared_ptr<engine::audio::AudioClip> clip, float volume,
                     std::function<void()> complete) {
    if (isInit) return;
    isInit = true;
    isPlay = true;
    onComplete = std::move(complete);
    engine::audio::AudioSource* source = Source();
    if (!clip || !source) {
        // With nothing to play, isPlay stays true, so the next Update still returns the item and
        // runs the callback.
        isComplete = true;
        return;
    }
    source->volume = volume;
    source->clip = std::move(clip);
    source->Play();
}

void SoundItem::Update() {
    if (!isPlay) return;
    engine::audio::AudioSource* source = Source();
    if (!isComplete && source && source->IsPlaying()) return;
    isPlay = false;
    isComplete = true;
    // The completion may start another one-shot, which can reuse this very item: take it first.
    std::function<void()> complete = std::move(onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onComplete = nullptr;
    if (SoundItemPooling* pool = soundItemPooling.Get()) pool->DestroyItem(this);
    if (complete) complete();
}

void SoundItem::Pause(bool isPause) {
    if (isComplete) return;
    engine::audio::AudioSource* source = Source();
    // Update skips a paused item; otherwise it would take the silent source for a finished one.
    isPlay = !isPause;
    if (!source) return;
    if (isPause)
        source->Pause();
    else
        source->UnPause();
}

void SoundItem::Stop() {
    if (isComplete) return;
    if (engine::audio::AudioSource* source = Source()) source->Stop();
    isPlay = false;
    isComplete = true;
    // Stopping drops the callback without calling it, unlike a natural end.
    onComplete = nullptr;
    if (SoundItemPooling* pool = soundItemPooling.Get()) pool->DestroyItem(this);
}

void SoundItem::ToDefault() {
    isInit = isPlay = isComplete = false;
    onComplete = nullptr;
    if (engine::audio::AudioSource* source = Source()) {
        source->loop = false;
        source->pitch = 1;
        source->Stop();
        source->clip = nullptr;
    }
}

} // namespace NTool::Sound
