#pragma once
// Internal to engine/audio: SDL_mixer's functions, looked up when sound is first needed. A run that
// plays silently (headless) never maps SDL_mixer and its decoders; a machine without it plays silently.

#include <SDL2/SDL_mixer.h>

namespace engine::audio::detail {

// Every SDL_mixer function the module calls, without its Mix_ prefix.
#define INK_MIXER_FUNCTIONS(X)                                                                               \
    X(Init)                                                                                                  \
    X(Quit)                                                                                                  \
    X(OpenAudio)                                                                                             \
    X(CloseAudio)                                                                                            \
    X(AllocateChannels)                                                                                      \
    X(QuerySpec)                                                                                             \
    X(LoadWAV)                                                                                               \
    X(LoadMUS)                                                                                               \
    X(FreeChunk)                                                                                             \
    X(FreeMusic)                                                                                             \
    X(PlayChannel)                                                                                           \
    X(HaltChannel)                                                                                           \
    X(SetPostMix)                                                                                            \
    X(Volume) X(Pause) X(Resume) X(PlayMusic) X(HaltMusic) X(VolumeMusic) X(PauseMusic) X(ResumeMusic)

/// SDL_mixer's entry points: `Mix().PlayChannel(...)` calls Mix_PlayChannel.
struct MixerApi {
#define INK_MIXER_SLOT(name) decltype(&Mix_##name) name = nullptr;
    INK_MIXER_FUNCTIONS(INK_MIXER_SLOT)
#undef INK_MIXER_SLOT
};

/// Starts mapping SDL_mixer on a worker thread.
void PreloadMixer();

/// The functions, loading SDL_mixer on the first call; nullptr (with one error logged) when it cannot be
/// loaded. The library then stays for the process: decoded clips in the resource cache outlive main.
const MixerApi* LoadMixer();

/// The loaded functions; only valid once LoadMixer() returned them (the mixer is open).
const MixerApi& Mix();

} // namespace engine::audio::detail
