#include "sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

struct Level {
    float peak = 0;
    float rmsDb = -200;
    float crest = 0; // peak over RMS: a square wave is 1, a sine 1.41
};

Level Measure(const sfx::Buffer& b) {
    double sum = 0;
    Level l;
    for (float s : b) {
        l.peak = std::max(l.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    const double rms = b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
    if (rms > 0) {
        l.rmsDb = static_cast<float>(20 * std::log10(rms));
        l.crest = static_cast<float>(l.peak / rms);
    }
    return l;
}

std::map<std::string, sfx::Buffer> Sounds() {
    std::map<std::string, sfx::Buffer> out;
    for (const sfx::Sound& s : sfx::AllSounds())
        out[s.name] = s.make();
    return out;
}

TEST(Sounds, EverySoundIsAudibleAndNeverClips) {
    for (const auto& [name, buffer] : Sounds()) {
        Level l = Measure(buffer);
        EXPECT_GT(l.peak, 0.1f) << name;
        EXPECT_LE(l.peak, 0.95f) << name;
    }
}

TEST(Sounds, ThePenScratchIsAShortQuietGrain) {
    auto sounds = Sounds();
    ASSERT_TRUE(sounds.count("draw"));
    const sfx::Buffer& draw = sounds["draw"];
    EXPECT_LE(draw.size(), static_cast<std::size_t>(0.08 * sfx::kRate));
    // Played many times a second under the music, it stays well below the interface click.
    EXPECT_LT(Measure(draw).rmsDb, Measure(sounds["click"]).rmsDb - 6);
}

TEST(Sounds, TheLoseSoundIsSoftAndNoLouderThanTheWinJingle) {
    auto sounds = Sounds();
    Level lose = Measure(sounds["lose"]), win = Measure(sounds["win"]);
    // A soft tone, not a buzzing square: its peaks stand well above its average level.
    EXPECT_GT(lose.crest, 2.0f);
    // At the jingle's loudness, within a decibel either way.
    EXPECT_LE(lose.rmsDb, win.rmsDb + 1.0f);
    EXPECT_GE(lose.rmsDb, win.rmsDb - 1.0f);
}

TEST(Sounds, TheRefusalIsShortLowAndNoLouderThanTheClick) {
    auto sounds = Sounds();
    ASSERT_TRUE(sounds.count("denied"));
    const sfx::Buffer& denied = sounds["denied"];
    // Over before the shake of the refused button is, so a second tap is not drowned.
    EXPECT_LE(denied.size(), static_cast<std::size_t>(0.36 * sfx::kRate));
    EXPECT_LE(Measure(denied).peak, Measure(sounds["click"]).peak);
}

TEST(Sounds, SoundsAreTheSameOnEveryBuild) {
    auto a = Sounds(), b = Sounds();
    for (const auto& [name, buffer] : a)
        EXPECT_EQ(buffer, b[name]) << name;
}

} // namespace
