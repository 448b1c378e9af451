#include "engine/audio/detail/master_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::audio::detail::kCeiling;
using engine::audio::detail::kMixGain;
using engine::audio::detail::Limiter;

namespace {

constexpr int kRate = 44100;

// The generated 16-bit mono WAVs: a 44-byte header, then the samples.
std::vector<std::int16_t> ReadWav(const std::string& name) {
    std::ifstream in(std::string(INK_BINARY_DIR) + "/assets/Audio/" + name + ".wav", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return samples;
}

struct Voice {
    std::string clip;
    float volume = 1;
    double start = 0; // seconds
};

// Mixes stereo frames the way SDL_mixer does: each channel scaled by its volume, summed into 16 bits
// with saturation. `gain` is the mix gain every channel is played at.
std::vector<std::int16_t> Mix(const std::vector<Voice>& voices, float gain, double seconds) {
    std::vector<int> sum(static_cast<std::size_t>(seconds * kRate) * 2, 0);
    std::vector<std::int16_t> out(sum.size());
    for (const Voice& v : voices) {
        const int volume = static_cast<int>(std::lround(v.volume * gain * 128));
        auto samples = ReadWav(v.clip);
        EXPECT_FALSE(samples.empty()) << v.clip;
        auto first = static_cast<std::size_t>(v.start * kRate);
        for (std::size_t i = 0; i < samples.size() && (first + i) * 2 + 1 < sum.size(); ++i)
            for (int c = 0; c < 2; ++c) {
                int& s = sum[(first + i) * 2 + c];
                s = std::clamp(s + samples[i] * volume / 128, -32768, 32767);
            }
    }
    std::copy(sum.begin(), sum.end(), out.begin());
    return out;
}

int Clipped(const std::vector<std::int16_t>& samples) {
    return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                          [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
}

struct Scene {
    const char* name;
    std::vector<Voice> voices;
};

// What a player hears at once: clicks over the Home music, a click and the star pops over the win jingle.
const std::vector<Scene> kBusyMoments = {
    {"clicks over the Home music",
     {{"music_home"}, {"click", 1, 0.25}, {"click", 1, 0.9}, {"click", 1, 1.55}, {"click", 1, 2.7}}},
    {"a click over the win jingle", {{"win", 1}, {"click", 1, 0.0}, {"click", 1, 0.36}}},
    {"star pops and a click over the win jingle and the music",
     {{"music_play", 0.5f}, {"win", 1}, {"star_1", 1, 0.3}, {"star_2", 1, 0.5}, {"click", 1, 0.37}}},
};

TEST(MasterBus, BusyMomentsClipWithoutHeadroom) {
    // The fault the bus exists for: summed at full level, these moments run past full scale.
    int clipped = 0;
    for (const Scene& scene : kBusyMoments)
        clipped += Clipped(Mix(scene.voices, 1.0f, 3.0));
    EXPECT_GT(clipped, 0);
}

TEST(MasterBus, BusyMomentsNeverClipThroughTheBus) {
    for (const Scene& scene : kBusyMoments) {
        auto mix = Mix(scene.voices, kMixGain, 3.0);
        EXPECT_EQ(Clipped(mix), 0) << scene.name << " (before the limiter)";
        Limiter limiter(kRate, 2);
        limiter.Process(mix.data(), static_cast<int>(mix.size()));
        EXPECT_EQ(Clipped(mix), 0) << scene.name;
        const int loudest = *std::max_element(
            mix.begin(), mix.end(), [](auto a, auto b) { return std::abs(int(a)) < std::abs(int(b)); });
        EXPECT_LE(std::abs(loudest), static_cast<int>(kCeiling * 32768) + 1) << scene.name;
    }
}

TEST(MasterBus, ASoundAloneComesOutAtItsOwnLevel) {
    for (const char* clip : {"win", "lose", "click", "music_home", "explosion"}) {
        auto alone = Mix({{clip}}, 1.0f, 1.0);
        auto bus = Mix({{clip}}, kMixGain, 1.0);
        Limiter limiter(kRate, 2);
        limiter.Process(bus.data(), static_cast<int>(bus.size()));
        int worst = 0;
        for (std::size_t i = 0; i < alone.size(); ++i)
            worst = std::max(worst, std::abs(alone[i] - bus[i]));
        EXPECT_LE(worst, 3) << clip; // the quieter mix loses its lowest bits, nothing more
        EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f) << clip;
    }
}

TEST(MasterBus, TheGainComesBackAfterAPeak) {
    Limiter limiter(kRate, 1, 1.0f);
    std::vector<float> samples(kRate / 2, 0.1f);
    samples[0] = 2.0f; // a peak twice full scale
    limiter.Process(samples.data(), 1);
    EXPECT_NEAR(limiter.Gain(), kCeiling / 2.0f, 1e-4f);
    EXPECT_NEAR(samples[0], kCeiling, 1e-4f);
    limiter.Process(samples.data() + 1, static_cast<int>(samples.size()) - 1);
    EXPECT_GT(limiter.Gain(), 0.99f); // half a second later the music is back at its level
    for (float s : samples)
        EXPECT_LE(std::fabs(s), kCeiling);
}

} // namespace
