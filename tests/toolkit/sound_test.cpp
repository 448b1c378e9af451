// The sound manager's channels, pool and settings.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "toolkit/register.h"
#include "toolkit/sound_manager.h"
#include "toolkit/sound_pen.h"
#include "toolkit/sound_ui.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using toolkit::SoundPen;
using toolkit::SoundUI;

namespace {

using NTool::Sound::SoundItem;
using NTool::Sound::SoundManager;

// Plays clips through the sound manager built from its prefab and checks how channels, pooled
// one-shots, mute settings and the pen scratch behave as frames pass. Make is the usual entry: it
// instantiates the prefab, runs one frame so that Start has applied the settings, and returns the
// manager or null. The dummy audio driver is chosen in the constructor, before SetUp installs the
// audio system. The setting readers are static, so TearDown clears them to keep one test's
// settings out of the next.
struct SoundFixture : ::testing::Test {
    SoundFixture() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }
    engine::World world;
    engine::audio::AudioSystem audio;

    void SetUp() override {
        audio.Install();
        engine::audio::RegisterComponents();
        toolkit::RegisterComponents();
    }
    void TearDown() override { SoundManager::SetSettingReaders({}, {}); }

    SoundManager* Make() {
        auto prefab = engine::Resources::Load<engine::Prefab>("Sound/SoundManager");
        if (!prefab) return nullptr;
        engine::GameObject* root = engine::Instantiate(*prefab);
        if (!root) return nullptr;
        // The reference is held across the frame because the manager may destroy itself in it. Get
        // then yields null, where a raw pointer would dangle.
        engine::Ref<SoundManager> manager(root->GetComponent<SoundManager>());
        world.Frame(); // Start applies the settings; a second manager is gone by now
        return manager.Get();
    }
    static std::shared_ptr<engine::audio::AudioClip> Clip(const char* name) {
        return engine::Resources::Load<engine::audio::AudioClip>(std::string("Audio/") + name);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
};

TEST_F(SoundFixture, AOneShotWithoutAClipCompletesAtOnceAndReturnsNothing) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    int completed = 0;
    // The completion runs inside the call, before any frame, so a caller waiting on it is not left
    // hanging by a missing clip.
    EXPECT_EQ(sound->PlaySoundCreateItem(nullptr, 1, [&] { ++completed; }), nullptr);
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundFixture, AFinishedOneShotReturnsToThePoolThenRunsItsCompletion) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    int completed = 0;
    SoundItem* item = sound->PlaySoundCreateItem(Clip("click"), 1, [&] { ++completed; });
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsPlay());
    EXPECT_EQ(sound->soundItemPooling->Items().size(), 1u);
    // Two seconds, enough for the click to end and for the pool to take the item back.
    Frames(120);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sound->soundItemPooling->Items().empty());
    ASSERT_EQ(sound->soundItemPooling->Trash().size(), 1u);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    // The idle item is the next one used.
    EXPECT_EQ(sound->PlaySoundCreateItem(Clip("click")), item);
}

TEST_F(SoundFixture, TheTwentyFirstIdleItemIsDestroyedInsteadOfKept) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(sound->PlaySoundCreateItem(Clip("click")));
    // No frame has run since the first click, so nothing could be recycled and the 21 one-shots
    // are separate items.
    EXPECT_EQ(sound->soundItemPooling->Items().size(), 21u);
    Frames(120);
    EXPECT_EQ(sound->soundItemPooling->Trash().size(), 20u);
    EXPECT_TRUE(sound->soundItemPooling->Items().empty());
    EXPECT_EQ(sound->soundItemPooling->GetGameObject()->GetComponentsInChildren<SoundItem>(true).size(),
              21u); // twenty idle items and the template
}

TEST_F(SoundFixture, MutingSoundMutesEveryOneShotAndTheIdleOnesSoReusedItemsStayMuted) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    std::vector<SoundItem*> playing;
    // This clip must outlast the 60 frames below, so that these ten are still playing when the
    // mute is set and the click alone is idle.
    for (int i = 0; i < 10; ++i)
        playing.push_back(sound->PlaySoundCreateItem(Clip("music_play")));
    ASSERT_TRUE(sound->PlaySoundCreateItem(Clip("click")));
    Frames(60); // the click has finished and waits idle
    ASSERT_EQ(sound->soundItemPooling->Trash().size(), 1u);
    sound->SetSoundMute(true);
    for (SoundItem* item : playing)
        EXPECT_TRUE(item->Mute());
    EXPECT_TRUE(sound->SoundMute());
    // Takes the idle click item from the pool. It was muted while waiting there; without that, a
    // reused item would be heard although sound is off.
    SoundItem* reused = sound->PlaySoundCreateItem(Clip("click"));
    ASSERT_TRUE(reused);
    EXPECT_TRUE(reused->Mute());
    EXPECT_TRUE(sound->soundSingle->Mute());
    EXPECT_TRUE(sound->soundLoop->Mute());
    EXPECT_FALSE(sound->MusicMute());
}

TEST_F(SoundFixture, TheSettingsMuteTheirOwnChannelOnly) {
    struct Case {
        bool sound, music;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // The readers have to be in place before Make, whose frame applies them. They report
        // whether a channel is on, so the expected mute is the opposite: {false, true} mutes sound
        // and leaves music audible.
        SoundManager::SetSettingReaders([c] { return c.sound; }, [c] { return c.music; });
        SoundManager* sound = Make();
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->MusicMute(), !c.music) << c.sound << c.music;
        EXPECT_EQ(sound->SoundMute(), !c.sound) << c.sound << c.music;
        EXPECT_EQ(sound->soundSingle->Mute(), !c.sound);
        EXPECT_EQ(sound->soundLoop->Mute(), !c.sound);
        // The manager must be gone before the next round, or the next one made would be a second
        // manager, destroy itself and come back as null.
        engine::DestroyImmediate(sound->GetGameObject());
    }
}

TEST_F(SoundFixture, ASecondManagerDestroysItself) {
    SoundManager* first = Make();
    SoundManager* second = Make();
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_FALSE(second); // destroyed at the end of its first frame
}

TEST_F(SoundFixture, PauseAndUnpauseOfTheMusicActOnlyWhenTheyChangeSomething) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    sound->Background_Pause(); // stopped: nothing to pause
    EXPECT_FALSE(sound->IsMusicPlay());
    sound->Background_Play(Clip("music_play"));
    EXPECT_TRUE(sound->IsMusicPlay());
    Frames(30);
    sound->Background_Unpause(); // playing: nothing to resume, the playhead goes on
    auto* source = sound->GetComponent<engine::audio::AudioSource>();
    // Half a second has played, so the playhead is near 0.5 s. A restart by the needless unpause
    // would have put it back to 0; the margin allows for audio timing.
    EXPECT_GT(source->Time(), 0.4f);
    sound->Background_Pause();
    EXPECT_FALSE(sound->IsMusicPlay());
    sound->Background_Unpause();
    EXPECT_TRUE(sound->IsMusicPlay());
    // The music resumes from where it was paused instead of starting over.
    EXPECT_GT(source->Time(), 0.4f);
}

TEST_F(SoundFixture, AfterASubTrackTheRememberedMusicRestartsAtTheLastSetVolume) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    sound->SetMusicVolume(0.5f);
    sound->Background_Play(Clip("music_play"));
    Frames(30);
    // The requested volume of 3 reaches the source as 1, while the manager's own music volume
    // stays at 0.5. That stored value is what the music gets back when the sub track ends.
    sound->Background_StarSub(Clip("win"), 3);
    auto* source = sound->GetComponent<engine::audio::AudioSource>();
    EXPECT_EQ(sound->ClipMusic()->Name(), "win");
    EXPECT_FLOAT_EQ(source->volume, 1); // clamped
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.5f);
    sound->Background_EndSub();
    EXPECT_EQ(sound->ClipMusic()->Name(), "music_play");
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // The remembered track starts again from 0, although it had played for half a second before it
    // was interrupted.
    EXPECT_FLOAT_EQ(source->Time(), 0);
    EXPECT_TRUE(sound->IsMusicPlay());
}

TEST_F(SoundFixture, TheButtonClickPlaysOnTheSingleChannelAndCutsTheLastOneOff) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    sound->PlaySoundSingle(Clip("win"), 1);
    // No frame separates the two sounds, so the click replaces the clip while "win" is still
    // current on the channel.
    SoundUI::OnClick_Button();
    auto* single = sound->soundSingle->audioSource.Get();
    EXPECT_EQ(single->clip->Name(), "click");
    EXPECT_TRUE(single->IsPlaying());
    EXPECT_FALSE(single->loop);
}

TEST_F(SoundFixture, StoppingAOneShotSkipsItsCompletionAndAPausedOneIsNotRecycled) {
    SoundManager* sound = Make();
    ASSERT_TRUE(sound);
    // Both one-shots share this counter: 0 after the first wait means neither completed, and 1 at
    // the end can come only from the resumed one.
    int completed = 0;
    SoundItem* paused = sound->PlaySoundCreateItem(Clip("click"), 1, [&] { ++completed; });
    SoundItem* stopped = sound->PlaySoundCreateItem(Clip("click"), 1, [&] { ++completed; });
    paused->Pause(true);
    stopped->Stop();
    Frames(120);
    EXPECT_EQ(completed, 0);
    // The one item left is the paused one; the stopped one has already gone from the active list.
    EXPECT_EQ(sound->soundItemPooling->Items().size(), 1u);
    paused->Pause(false);
    Frames(120);
    EXPECT_EQ(completed, 1);
}

TEST_F(SoundFixture, ThePenScratchFollowsTheInkAndRestsWithTheFinger) {
    ASSERT_TRUE(Make());
    SoundPen* pen = SoundPen::Instance();
    ASSERT_TRUE(pen && pen->clipDraw);
    SoundPen::OnStrokeStart();
    SoundPen::OnInk(0.01f); // a stroke scratches as soon as it starts
    EXPECT_EQ(pen->Grains(), 1);
    // Slow adds 60 × 0.05 = 3 units of ink for 9 to 11 grains, about one per 0.3 units. Fast adds
    // 60 units, yet stays within 20 to 26 grains, because there the spacing in time is the limit
    // and not the ink.
    struct Pace {
        const char* name;
        float inkPerFrame;
        int minGrains, maxGrains; // over one second
    };
    // A slow stroke scratches once per stretch of ink, a fast one as often as the grains allow, a
    // resting finger not at all.
    for (const Pace& pace :
         {Pace{"slow", 0.05f, 9, 11}, Pace{"fast", 1.0f, 20, 26}, Pace{"resting", 0, 0, 0}}) {
        // The grain count keeps growing over the whole test, so each pace is measured as a
        // difference from here.
        const int before = pen->Grains();
        for (int i = 0; i < 60; ++i) {
            SoundPen::OnInk(pace.inkPerFrame);
            world.Frame();
        }
        EXPECT_GE(pen->Grains() - before, pace.minGrains) << pace.name;
        EXPECT_LE(pen->Grains() - before, pace.maxGrains) << pace.name;
    }
}

} // namespace
