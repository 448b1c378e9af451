#pragma once
// Internal: the one SDL_mixer device of the process. It opens on first need (the windowed audio system, or
// a clip being decoded) and stays open until exit, because decoded clips live in the resource cache.
// Headless runs measure WAV clips without it; a headless clip of another format opens SDL's "dummy"
// driver, which consumes samples without any sound card.

namespace engine::audio::detail {

/// Opens the mixer if needed (headless: the dummy driver); false when no driver at all works.
bool EnsureMixer(bool headless);
/// True when the mixer is open.
bool MixerOpen();
/// Output sample rate in Hz, channel count and bytes per sample of the open mixer.
void MixerFormat(int& frequency, int& channels, int& bytesPerSample);
/// Makes sure at least `count` mixing channels exist.
void ReserveChannels(int count);

} // namespace engine::audio::detail
