/*
 * Checks clips, sources and music by stepping a world frame by frame and asking what plays and at
 * what time. Playback time moves with the world's frames, a sixtieth of a second each, so the
 * expected end of a clip can be counted in frames. The fixture runs headless, where a clip has a
 * length but no decoded samples. The last test opens a mixer of its own and compares its lengths
 * with the headless ones.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/music.h"
#include "engine/audio/register.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "tests/support/asset_root.h"
#include "tests/support/silent_drivers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::audio;

namespace {

struct Audio : ::testing::Test {
    Audio() { support::UseSilentDrivers(); }
    // The generated sounds live in the build's assets; a test's own files go in front of them.
    support::AssetRoot assets{std::vector<std::string>{std::string(INK_BINARY_DIR) + "/assets"}};
    World world;
    AudioSystem system;

    void SetUp() override {
        ASSERT_TRUE(system.Ok());
        system.Install();
        RegisterComponents();
    }
    // Music is reached through static calls, not through the fixture, so it is stopped here for
    // the next test. The echo comes back here too, because a failed ASSERT would leave the test
    // that turned it off before it could restore it.
    void TearDown() override {
        Music::Stop();
        Log::SetEcho(true);
    }
    AudioSource* Source(const std::string& clip) {
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = Resources::Load<AudioClip>(clip);
        return source;
    }
};

TEST_F(Audio, EveryGeneratedSoundLoads) {
    for (const char* name : {"click", "bee_buzz", "win", "lose", "draw", "star_1", "star_2", "star_3",
                             "explosion", "music_home", "music_play"}) {
        auto clip = Resources::Load<AudioClip>(std::string("Audio/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_FALSE(clip->IsSilent()) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        // The name is the file's own, without the folder: "Audio/click" gives "click".
        EXPECT_EQ(clip->Name(), name);
    }
    // The three pops share one envelope; only their pitch rises.
    EXPECT_FLOAT_EQ(Resources::Load<AudioClip>("Audio/star_1")->Length(),
                    Resources::Load<AudioClip>("Audio/star_3")->Length());
}

TEST_F(Audio, IsPlayingTurnsFalseInTheFrameTheClipEnds) {
    AudioSource* source = Source("Audio/star_1"); // 0.21 s: ends between two frames
    ASSERT_TRUE(source->clip);
    const float length = source->clip->Length();
    // The last whole frame before the end: 0.21 s * 60 is 12.6, rounded up to 13, less 1 is 12.
    // Frame 12 stands at 0.2 s, still inside the clip, and frame 13 at about 0.217 s is past it.
    const int lastPlayingFrame = static_cast<int>(std::ceil(length * 60.0f)) - 1;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    for (int frame = 1; frame <= lastPlayingFrame; ++frame) {
        world.Frame();
        ASSERT_TRUE(source->IsPlaying()) << "frame " << frame << " of a " << length << " s clip";
    }
    EXPECT_NEAR(source->Time(), lastPlayingFrame / 60.0f, 1e-3f);
    world.Frame();
    EXPECT_FALSE(source->IsPlaying());
    // A clip that ran out is rewound as if it had been stopped, not left standing at its length.
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(Audio, PauseHoldsTheTimeStopRewindsLoopWraps) {
    AudioSource* source = Source("Audio/click");
    source->Play();
    world.Frame();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A paused source answers false to IsPlaying, as a stopped one does; IsPaused and the kept
    // time tell the two apart.
    float held = source->Time();
    world.Frames(10);
    EXPECT_EQ(source->Time(), held);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);

    source->loop = true;
    source->Play();
    world.Frames(30); // half a second of a 0.04 s clip
    EXPECT_TRUE(source->IsPlaying());
    // Without the wrap the time would read 0.5 s here, far past the clip's length.
    EXPECT_LT(source->Time(), source->clip->Length());
}

TEST_F(Audio, MutedAndStoredSettingsDoNotStopPlayback) {
    AudioSource* source = Source("Audio/bee_buzz");
    source->mute = true;
    source->pitch = 1.5f;
    source->volume = 0.25f;
    source->Play();
    world.Frames(3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
}

TEST_F(Audio, ABrokenWavIsSilentWithAnErrorNamingTheFile) {
    // The outer RIFF and WAVE tags are in place, so the file fails only at its chunks: "not "
    // stands where a chunk tag belongs and "real" where its size does.
    assets.Write("Audio/broken.wav", "RIFF....WAVEnot really");
    Log::SetEcho(false);
    // Emptied before the load, so the count of one error below belongs to this file alone.
    Log::Clear();
    AudioSource* source = Source("Audio/broken");
    // A file that cannot be read still gives a clip object, marked silent, and not a null pointer.
    ASSERT_TRUE(source->clip);
    EXPECT_TRUE(source->clip->IsSilent());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_NE(Log::Tail(1).back().find("broken.wav"), std::string::npos) << Log::Tail(1).back();
    source->Play();
    world.Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    GameObject* object = GameObject::Create("Speaker");
    // Inactive before the component is added, so that the clip and playOnAwake are both set by the
    // time activation starts the source.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Resources::Load<AudioClip>("Audio/bee_buzz");
    source->playOnAwake = true;
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, MusicStreamsLoopsAndStops) {
    auto clip = Resources::Load<AudioClip>("Audio/star_2");
    Music::Play(clip, false);
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_EQ(Music::Clip(), clip);
    // Volume is held to at most 1, so 3 reads back as 1.
    Music::SetVolume(3);
    EXPECT_FLOAT_EQ(Music::Volume(), 1);
    Music::Pause();
    EXPECT_FALSE(Music::IsPlaying());
    Music::Resume();
    // The pause came before any frame ran, so the whole clip is still to play. The added frame
    // steps clearly past the end.
    world.Frames(static_cast<int>(std::ceil(clip->Length() * 60)) + 1);
    EXPECT_FALSE(Music::IsPlaying()); // not looped: ended

    Music::Play(Resources::Load<AudioClip>("Audio/music_home"));
    world.Frames(5);
    EXPECT_TRUE(Music::IsPlaying());
    EXPECT_NEAR(Music::Time(), 5 / 60.0f, 1e-3f);
    Music::Stop();
    EXPECT_FALSE(Music::IsPlaying());
}

// Headless nothing is heard: the clips are measured, and no mixer or device opens.
TEST_F(Audio, HeadlessClipsAreMeasuredWithoutAMixer) {
    auto clip = Resources::Load<AudioClip>("Audio/win");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsSilent());
    // The length is known although no mixer chunk exists, so code that uses Chunk must expect null
    // when headless.
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_FALSE(audio::detail::MixerOpen());
}

// With sound the mixer decodes the clip (through the silent driver here) to the length headless measures.
TEST(AudioWithSound, TheMixerDecodesToTheMeasuredLength) {
    // Chosen before the audio system below opens a device, since this test does without the
    // fixture.
    support::UseSilentDrivers();
    auto file = [](const char* name) {
        return std::string(INK_BINARY_DIR) + "/assets/Audio/" + name + ".wav";
    };
    std::vector<float> measured;
    {
        // Lives only in this block, so the headless world is gone before the one with sound is
        // made.
        World headless;
        for (const char* name : {"star_1", "bee_buzz", "music_home"})
            measured.push_back(AudioClip::FromFile(file(name))->Length());
    }
    World world(WorldDef{.headless = false});
    AudioSystem system({.headless = false});
    ASSERT_TRUE(system.Ok());
    EXPECT_TRUE(audio::detail::MixerOpen());
    // Walks the measured lengths, so both loops must list the same names in the same order.
    int i = 0;
    for (const char* name : {"star_1", "bee_buzz", "music_home"}) {
        auto clip = AudioClip::FromFile(file(name));
        ASSERT_NE(clip->Chunk(), nullptr) << name;
        // Compared exactly, without a tolerance: measuring and decoding must arrive at the same
        // length.
        EXPECT_EQ(clip->Length(), measured[i++]) << name;
    }
}

} // namespace
