#pragma once
// Internal: the master bus. Every channel and the music are mixed at `kMixGain`, so the sounds the game
// plays at once (a click over the music, over the win jingle) sum inside SDL_mixer's integer mix without
// reaching full scale; the bus then gives the level back and a peak limiter keeps the sum under
// `kCeiling`, so the output never clips. A sound playing alone comes out at its own level.

#include <cstdint>

namespace engine::audio::detail {

/// The mixer volume (of SDL_mixer's 128 steps) a channel or the music at full volume is mixed at: 8.5 dB
/// of headroom, on a whole step so the bus can give back exactly what the mix took.
inline constexpr int kMixVolume = 48;
/// The same as a gain.
inline constexpr float kMixGain = kMixVolume / 128.0f;
/// The loudest sample the bus lets out, about -0.5 dBFS.
inline constexpr float kCeiling = 0.944f;

/// A peak limiter over interleaved frames: instant attack, so no sample passes the ceiling, and a smooth
/// release, so a short peak does not duck what follows it.
class Limiter {
public:
    /// A limiter for `channels` interleaved channels at `sampleRate` Hz, restoring `makeup` gain.
    Limiter(int sampleRate, int channels, float makeup = 1.0f / kMixGain);

    /// Applies the makeup gain and limits `frames` frames of float samples in place.
    void Process(float* samples, int frames);
    /// The same over signed 16-bit samples.
    void Process(std::int16_t* samples, int frames);
    /// The gain applied to the last frame (1 when nothing was limited).
    float Gain() const { return gain_; }

private:
    float Frame(const float* in, float* out);
    int channels_; // at most 8
    float makeup_;
    float release_; // per-frame step back towards unity
    float gain_ = 1;
};

/// Installs the bus as the open mixer's post-mix stage (the mixer calls it once it opens).
void InstallMasterBus(int sampleRate, int channels, std::uint16_t format);

} // namespace engine::audio::detail
