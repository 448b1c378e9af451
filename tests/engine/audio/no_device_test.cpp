// A window on a machine with nowhere to send sound plays silently without starting SDL's audio or
// mapping SDL_mixer and its decoders. (On a machine with a sound server or a playback device this says
// nothing and is skipped.)

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/mixer.h"
#include "engine/core/world.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::audio {
namespace {

bool MixerMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), {}};
    return text.find("libSDL2_mixer") != std::string::npos;
}

TEST(NoSoundDevice, AWindowPlaysSilentlyWithoutMappingTheMixer) {
    unsetenv("SDL_AUDIODRIVER"); // no driver named: the machine's own devices decide
    if (detail::SoundOutputLikely()) GTEST_SKIP() << "this machine has a sound server or device";
    World world(WorldDef{.headless = false});
    AudioSystem system({.headless = false});
    EXPECT_FALSE(system.Ok());
    EXPECT_FALSE(detail::MixerOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto clip = AudioClip::FromFile(std::string(INK_BINARY_DIR) + "/assets/Audio/star_1.wav");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.0f) << "a WAV clip is still measured from its header";
    EXPECT_FALSE(MixerMapped());
}

} // namespace
} // namespace engine::audio
