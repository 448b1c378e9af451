#pragma once
// Internal: the one SDL_mixer device of the process. It opens on first need (the windowed audio system, or
// a clip being decoded) and stays open until exit, because decoded clips live in the resource cache.
// Runs without sound (headless, or no sound device) measure WAV clips without it; a clip of another
// format then opens SDL's "dummy" driver, which consumes samples without any sound card.

namespace engine::audio::detail {

/// True when this machine has somewhere to send sound: a driver named in SDL_AUDIODRIVER, a sound
/// server (PulseAudio or PipeWire socket, a PulseAudio client set up for another machine, JACK, sndio)
/// or a playback device (ALSA, OSS). Without one a window plays silently without opening SDL's audio
/// or SDL_mixer.
bool SoundOutputLikely();
/// Opens the mixer if needed: `headless` false tries the default device once (false without one: the run
/// then plays silently), true opens SDL's silent "dummy" driver (for decoding); false when it cannot.
bool EnsureMixer(bool headless);
/// True when the mixer is open.
bool MixerOpen();
/// Output sample rate in Hz, channel count and bytes per sample of the open mixer.
void MixerFormat(int& frequency, int& channels, int& bytesPerSample);
/// Makes sure at least `count` mixing channels exist.
void ReserveChannels(int count);

} // namespace engine::audio::detail
