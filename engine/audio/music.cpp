/*
 * Keeps the state of the single music track and passes changes on to SDL_mixer while a stream is
 * running. Advance counts the playhead itself instead of asking the mixer, so a track whose stream
 * could not start still pauses, loops and ends by its clip's length.
 */
#include "engine/audio/music.h"

#include "engine/audio/detail/master_bus.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/mixer_api.h"

#include <algorithm>
#include <cmath>

namespace engine::audio::Music {
namespace {
struct State {
    std::shared_ptr<AudioClip> clip;
    float volume = 1, time = 0;
    bool loop = true, mute = false, playing = false, paused = false, streaming = false;
};
State& S() {
    static State state;
    return state;
}
// Sends nothing without a stream, because the mixer's functions may not be loaded then; Play calls
// this again once a stream has started.
void ApplyVolume() {
    if (S().streaming)
        detail::Mix().VolumeMusic(S().mute ? 0
                                           : static_cast<int>(std::lround(S().volume * detail::kMixVolume)));
}
} // namespace

void Play(std::shared_ptr<AudioClip> clip, bool loop) {
    // Must come before the assignment: the old clip is still held while its music is halted.
    Stop();
    State& s = S();
    s.clip = std::move(clip);
    s.loop = loop;
    s.playing = s.clip != nullptr;
    if (!s.playing) return;
    if (Mix_Music* music = s.clip->Music()) {
        s.streaming = detail::Mix().PlayMusic(music, loop ? -1 : 0) == 0;
        ApplyVolume();
    }
}

// The clip, volume and mute setting are kept, so Clip() still returns a track that has ended.
void Stop() {
    State& s = S();
    if (s.streaming) detail::Mix().HaltMusic();
    s.streaming = s.playing = s.paused = false;
    s.time = 0;
}

void Pause() {
    State& s = S();
    if (!s.playing || s.paused) return;
    s.paused = true;
    if (s.streaming) detail::Mix().PauseMusic();
}

void Resume() {
    State& s = S();
    if (!s.playing || !s.paused) return;
    s.paused = false;
    if (s.streaming) detail::Mix().ResumeMusic();
}

void SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}
float Volume() {
    return S().volume;
}
void SetMute(bool mute) {
    S().mute = mute;
    ApplyVolume();
}
bool Mute() {
    return S().mute;
}
bool IsPlaying() {
    return S().playing && !S().paused;
}
float Time() {
    return S().time;
}
std::shared_ptr<AudioClip> Clip() {
    return S().clip;
}

void Advance(float seconds) {
    State& s = S();
    if (!s.playing || s.paused) return;
    float length = s.clip ? s.clip->Length() : 0.0f;
    s.time += seconds;
    if (s.time < length) return;
    // With a length of 10, a time of 10.2 wraps to 0.2; fmod also covers a step longer than the
    // whole track. A zero length cannot wrap, so such a clip ends here even when looping.
    if (s.loop && length > 0)
        s.time = std::fmod(s.time, length);
    else
        Stop();
}

} // namespace engine::audio::Music
