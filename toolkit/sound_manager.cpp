/*
 * Sends each sound request to one of four outputs: the music source on this object, or the single,
 * loop and pooled players it refers to. Awake claims the shared instance; Start and OnDestroy act
 * only for the object that holds it, so a duplicate on its way out changes neither the mute state
 * nor the instance. The music clip and volume are remembered apart from what the source holds,
 * which lets a temporary clip take over the source and the music return afterwards.
 */
#include "toolkit/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "toolkit/rw_controller.h"

#include <algorithm>

namespace NTool::Sound {
namespace {

struct Readers {
    SoundManager::SettingReader isSound, isMusic;
};
// The static is built on first use and belongs to no manager, so readers can be installed before
// one exists and stay when it is destroyed.
Readers& Settings() {
    static Readers readers;
    return readers;
}
bool IsOn(const SoundManager::SettingReader& reader) {
    // The empty case is tested first because calling an empty std::function throws.
    return !reader || reader();
}

} // namespace

// Only stores the readers. Start is what consults them, so a manager that has already started
// keeps its mute state.
void SoundManager::SetSettingReaders(SettingReader isSound, SettingReader isMusic) {
    Settings() = {std::move(isSound), std::move(isMusic)};
}

void SoundManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        // Returning here keeps the duplicate from taking over the instance and the one-shot player
        // below.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    // The lambda looks the manager up on every call instead of capturing this, so it holds no
    // pointer to a destroyed manager. An asset that is not an AudioClip casts to null, and
    // PlaySoundCreateItem then plays nothing.
    RW::Tools::RWController::SetOneShotPlayer([](const std::shared_ptr<engine::Asset>& clip) {
        if (SoundManager* manager = Instance())
            manager->PlaySoundCreateItem(std::dynamic_pointer_cast<engine::audio::AudioClip>(clip));
    });
}

void SoundManager::Start() {
    if (instance.Get() != this) return;
    SetMusicMute(!IsOn(Settings().isMusic));
    SetSoundMute(!IsOn(Settings().isSound));
}

void SoundManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    RW::Tools::RWController::SetOneShotPlayer({});
}

engine::audio::AudioSource* SoundManager::MusicSource() {
    if (!musicSource) musicSource = GetComponent<engine::audio::AudioSource>();
    return musicSource.Get();
}

void SoundManager::Background_Play(std::shared_ptr<engine::audio::AudioClip> clip) {
    // Stored before the source check, so Background_EndSub can find the clip even if no source was
    // there to play it.
    currentMusic = clip;
    engine::audio::AudioSource* source = MusicSource();
    if (!source) return;
    source->clip = clip;
    source->Play();
    engine::Log::Info("play music: ", clip ? clip->Name() : std::string("null"));
}

void SoundManager::Background_StarSub(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    engine::audio::AudioSource* source = MusicSource();
    if (!source) return;
    source->clip = std::move(clip);
    // Changes the source but not currentVolume. With 0.5 remembered, a request for 1.4 plays at
    // 1.0, and Background_EndSub goes back to 0.5.
    source->volume = std::clamp(volume, 0.0f, 1.0f);
    source->Play();
}

void SoundManager::Background_EndSub() {
    engine::audio::AudioSource* source = MusicSource();
    if (!source) return;
    source->clip = currentMusic;
    source->volume = currentVolume;
    source->Play();
}

void SoundManager::Background_Stop() {
    if (IsMusicPlay()) MusicSource()->Stop();
}

void SoundManager::Background_Pause() {
    if (IsMusicPlay()) MusicSource()->Pause();
}

void SoundManager::Background_Unpause() {
    if (MusicSource() && !IsMusicPlay()) MusicSource()->UnPause();
}

void SoundManager::SetMusicVolume(float volume) {
    currentVolume = std::clamp(volume, 0.0f, 1.0f);
    if (MusicSource()) MusicSource()->volume = currentVolume;
}

std::shared_ptr<engine::audio::AudioClip> SoundManager::ClipMusic() {
    return MusicSource() ? MusicSource()->clip : nullptr;
}

bool SoundManager::IsMusicPlay() {
    return MusicSource() && MusicSource()->IsPlaying();
}

bool SoundManager::isMusicLoop() {
    return MusicSource() && MusicSource()->loop;
}

bool SoundManager::MusicMute() {
    return MusicSource() && MusicSource()->mute;
}

void SoundManager::SetMusicMute(bool mute) {
    if (MusicSource()) MusicSource()->mute = mute;
}

bool SoundManager::SoundMute() {
    return soundItemPooling && soundItemPooling->Mute();
}

void SoundManager::SetSoundMute(bool mute) {
    if (soundItemPooling) soundItemPooling->SetMute(mute);
    if (soundSingle) soundSingle->SetMute(mute);
    if (soundLoop) soundLoop->SetMute(mute);
}

void SoundManager::PlaySoundSingle(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    if (soundSingle) soundSingle->PlaySound(std::move(clip), volume);
}

void SoundManager::PlaySoundLoop(std::shared_ptr<engine::audio::AudioClip> clip, float volume) {
    if (soundLoop) soundLoop->PlaySound(std::move(clip), volume);
}

void SoundManager::StopSoundLoop() {
    if (soundLoop) soundLoop->StopSound();
}

SoundItem* SoundManager::PlaySoundCreateItem(std::shared_ptr<engine::audio::AudioClip> clip, float volume,
                                             std::function<void()> onComplete) {
    // Tested before the pool is asked, so no item is taken for a null clip, and the completion has
    // already run when the call returns.
    if (!clip) {
        if (onComplete) onComplete();
        return nullptr;
    }
    SoundItem* item = soundItemPooling ? soundItemPooling->CreateItem() : nullptr;
    if (item) item->Init(std::move(clip), volume, std::move(onComplete));
    return item;
}

} // namespace NTool::Sound
