#pragma once
// SoundManager: the game's audio. One music channel (the AudioSource on the manager's own object), one
// channel for single interface sounds, one looping channel and a pool of overlapping one-shots. The
// Music setting mutes the music channel; the Sound setting mutes the three effect channels.
//
// The first manager becomes the instance and survives scene loads; a later one destroys its own object.
// When it starts it applies the settings, read through the readers the game installs (both on until
// then). It also becomes the one-shot player of the toolkit's count-up numbers.
//
//   auto* sound = NTool::Sound::SoundManager::Instance();
//   sound->SetMusicVolume(0.5f);
//   sound->Background_Play(musicClip);
//   sound->PlaySoundCreateItem(winClip, 1.5f);

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "toolkit/sound_item_pooling.h"
#include "toolkit/sound_players.h"

#include <functional>
#include <memory>

namespace NTool::Sound {

/// The process-wide sound manager.
class SoundManager : public engine::Component {
public:
    /// Reads one setting (true: on).
    using SettingReader = std::function<bool()>;

    engine::Ref<SoundItemPooling> soundItemPooling;
    engine::Ref<toolkit::SoundSingle> soundSingle;
    engine::Ref<toolkit::SoundLoop> soundLoop;

    /// The live manager, or nullptr.
    static SoundManager* Instance() { return instance.Get(); }
    /// Installs how the Sound and Music settings are read (empty readers count as on).
    static void SetSettingReaders(SettingReader isSound, SettingReader isMusic);

    /// Remembers `clip` as the music and plays it from the start on the music channel.
    void Background_Play(std::shared_ptr<engine::audio::AudioClip> clip);
    /// Plays another clip on the music channel (volume clamped to 0..1), keeping the remembered music.
    void Background_StarSub(std::shared_ptr<engine::audio::AudioClip> clip, float volume);
    /// Puts the remembered music back at the remembered volume and plays it from the start.
    void Background_EndSub();
    /// Stops the music (only while it plays).
    void Background_Stop();
    /// Pauses the music (only while it plays).
    void Background_Pause();
    /// Resumes the music (only while it does not play).
    void Background_Unpause();

    /// The music volume last set through SetMusicVolume.
    float MusicVolume() const { return currentVolume; }
    /// Sets the music volume (clamped to 0..1) and remembers it.
    void SetMusicVolume(float volume);
    /// The clip on the music channel.
    std::shared_ptr<engine::audio::AudioClip> ClipMusic();
    /// True while the music channel plays.
    bool IsMusicPlay();
    /// The music channel's loop flag.
    bool isMusicLoop();
    /// True while the music channel is muted.
    bool MusicMute();
    /// Mutes or unmutes the music channel.
    void SetMusicMute(bool mute);
    /// True while the effect channels are muted (the pool's template says).
    bool SoundMute();
    /// Mutes or unmutes the pool, the single channel and the loop.
    void SetSoundMute(bool mute);

    /// Plays a single interface sound (cuts off the previous one).
    void PlaySoundSingle(std::shared_ptr<engine::audio::AudioClip> clip, float volume);
    /// Loops a sound on the loop channel.
    void PlaySoundLoop(std::shared_ptr<engine::audio::AudioClip> clip, float volume);
    /// Stops the looping sound.
    void StopSoundLoop();
    /// Plays an overlapping one-shot; without a clip runs `onComplete` at once and returns nullptr.
    SoundItem* PlaySoundCreateItem(std::shared_ptr<engine::audio::AudioClip> clip, float volume = 1,
                                   std::function<void()> onComplete = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<SoundManager>& f) {
        f("soundItemPooling", &SoundManager::soundItemPooling)("soundSingle", &SoundManager::soundSingle)(
            "soundLoop", &SoundManager::soundLoop);
    }

private:
    engine::audio::AudioSource* MusicSource();

    static inline engine::Ref<SoundManager> instance;
    engine::Ref<engine::audio::AudioSource> musicSource;
    std::shared_ptr<engine::audio::AudioClip> currentMusic;
    float currentVolume = 1;
};

} // namespace NTool::Sound
