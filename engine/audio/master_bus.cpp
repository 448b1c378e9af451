#include "engine/audio/detail/master_bus.h"

#include "engine/audio/detail/mixer_api.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::audio::detail {
namespace {

// Long enough that the gain does not follow single waveform cycles (no added distortion), short enough
// that the music comes back as soon as a click has passed.
constexpr float kReleaseSeconds = 0.08f;

struct Bus {
    std::unique_ptr<Limiter> limiter;
    bool floatSamples = false;
};
Bus g_bus; // touched by the audio thread only after the mixer hands it over

void PostMix(void*, Uint8* stream, int bytes) {
    Limiter* limiter = g_bus.limiter.get();
    if (!limiter) return;
    if (g_bus.floatSamples)
        limiter->Process(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
    else
        limiter->Process(reinterpret_cast<std::int16_t*>(stream),
                         bytes / static_cast<int>(sizeof(std::int16_t)));
}

} // namespace

Limiter::Limiter(int sampleRate, int channels, float makeup)
    : channels_(std::clamp(channels, 1, 8)), makeup_(makeup),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

float Limiter::Frame(const float* in, float* out) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c)
        peak = std::max(peak, std::fabs(in[c]) * makeup_);
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
    gain_ = std::min(allowed, gain_ + (1.0f - gain_) * release_);
    for (int c = 0; c < channels_; ++c)
        out[c] = std::clamp(in[c] * makeup_ * gain_, -kCeiling, kCeiling);
    return gain_;
}

void Limiter::Process(float* samples, int count) {
    for (int i = 0; i + channels_ <= count; i += channels_)
        Frame(samples + i, samples + i);
}

void Limiter::Process(std::int16_t* samples, int count) {
    constexpr float kScale = 32768.0f;
    float frame[8];
    const int channels = channels_;
    for (int i = 0; i + channels_ <= count; i += channels_) {
        for (int c = 0; c < channels; ++c)
            frame[c] = static_cast<float>(samples[i + c]) / kScale;
        Frame(frame, frame);
        for (int c = 0; c < channels; ++c)
            samples[i + c] = static_cast<std::int16_t>(std::lround(frame[c] * kScale));
    }
}

void InstallMasterBus(int sampleRate, int channels, std::uint16_t format) {
    Mix().SetPostMix(nullptr, nullptr);
    g_bus.floatSamples = format == AUDIO_F32SYS;
    if (!g_bus.floatSamples && format != AUDIO_S16SYS) {
        g_bus.limiter.reset(); // another format: the mix keeps its headroom and nothing is limited
        return;
    }
    g_bus.limiter = std::make_unique<Limiter>(sampleRate, channels);
    Mix().SetPostMix(PostMix, nullptr);
}

} // namespace engine::audio::detail
