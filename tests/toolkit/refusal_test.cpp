// A refused tap: the element shakes and comes back to rest, the denied sound plays in place of the click,
// and the scene's one-line message says why for a while.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/text.h"
#include "toolkit/notice_line.h"
#include "toolkit/refusal.h"
#include "toolkit/register.h"
#include "toolkit/shake.h"
#include "toolkit/sound_manager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

using toolkit::NoticeLine;
using toolkit::ShakeDef;

namespace {

// Checks the feedback for a refused tap, from the bare shake curve up to the call that combines
// shake, sound and message. The tests build small scenes by hand, trigger the feedback and step
// frames to watch positions, text and visibility change. SDL is told to use its dummy audio driver
// in the constructor, which runs before SetUp installs the audio system, so no sound device is
// needed. The override priority keeps an environment setting from choosing another driver.
struct RefusalFixture : ::testing::Test {
    RefusalFixture() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }
    engine::World world;
    engine::audio::AudioSystem audio;

    void SetUp() override {
        audio.Install();
        engine::audio::RegisterComponents();
        engine::ui::RegisterComponents();
        toolkit::RegisterComponents();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
    static engine::ui::RectTransform* Element(const char* name, engine::Vec2 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->anchoredPosition = at;
        return rect;
    }
    // The message body is a child of the object that holds the NoticeLine, so hiding the body
    // leaves the component's own object active. Both references are filled in before Awake is
    // called by hand, and the body is hidden once this returns.
    NoticeLine* Line() {
        engine::GameObject* root = engine::GameObject::Create("Notice");
        engine::GameObject* body = engine::GameObject::Create("Body", &root->GetTransform());
        auto* text = body->AddComponent<engine::ui::Text>();
        auto* line = root->AddComponent<NoticeLine>();
        line->body = body;
        line->txtLine = text;
        line->Awake();
        return line;
    }
};

TEST(ShakeOffset, StartsAndEndsAtRestAndNeverPassesItsAmplitude) {
    const ShakeDef def;
    // The two ends are compared exactly, not within a tolerance: any remainder at progress 1 would
    // leave an element beside its rest place.
    EXPECT_EQ(toolkit::ShakeOffset(def, 0), 0);
    EXPECT_EQ(toolkit::ShakeOffset(def, 1), 0);
    float widest = 0;
    for (int i = 1; i < 100; ++i)
        widest = std::max(widest, std::fabs(toolkit::ShakeOffset(def, static_cast<float>(i) / 100)));
    EXPECT_GT(widest, def.amplitude * 0.5f) << "a shake the player can see";
    EXPECT_LE(widest, def.amplitude);
}

TEST_F(RefusalFixture, AShakeMovesSidewaysAndEndsExactlyWhereItBegan) {
    engine::ui::RectTransform* rect = Element("Button", {-360, -95});
    toolkit::Shake(*rect);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        world.Frame();
        EXPECT_EQ(rect->anchoredPosition.y, -95) << "sideways only";
        // The rest x is -360, so adding 360 gives the distance from rest; at x = -352, for
        // example, it is 8.
        widest = std::max(widest, std::fabs(rect->anchoredPosition.x + 360));
    }
    EXPECT_GT(widest, 5.0f);
    // Half a second has passed, enough for the shake to end, and the match is exact, so no
    // rounding error from the offsets may remain.
    EXPECT_EQ(rect->anchoredPosition.x, -360);
}

TEST_F(RefusalFixture, ShakesStartedMidShakeNeverDriftTheElement) {
    engine::ui::RectTransform* rect = Element("Button", {40, 10});
    for (int round = 0; round < 5; ++round) {
        // If a new shake took the element's current, displaced position as its rest place, the
        // offsets would add up over the five rounds. The gaps of 3 to 7 frames interrupt the shake
        // at different points.
        toolkit::Shake(*rect);
        Frames(3 + round); // each new shake starts while the last one is off its rest place
    }
    // 40 frames, about 0.67 s, let the last shake finish before the position is read.
    Frames(40);
    EXPECT_EQ(rect->anchoredPosition.x, 40);
    EXPECT_EQ(rect->anchoredPosition.y, 10);
}

TEST_F(RefusalFixture, TheNoticeLineSaysItsLineForItsTimeAndANewLineReplacesIt) {
    NoticeLine* line = Line();
    ASSERT_EQ(NoticeLine::Current(), line);
    EXPECT_FALSE(line->body->ActiveSelf());
    line->Say("first");
    EXPECT_TRUE(line->body->ActiveSelf());
    EXPECT_EQ(line->txtLine->text, "first");
    // Half the first line's time passes before the second line is said. Had the first timer gone
    // on running, the message would vanish halfway through the second line.
    Frames(static_cast<int>(line->seconds * 60 / 2));
    line->Say("second");
    EXPECT_EQ(line->txtLine->text, "second");
    // The two waits bracket the end by three frames on either side. For a line of 2 s they reach
    // frames 117 and 123 around frame 120.
    Frames(static_cast<int>(line->seconds * 60) - 3);
    EXPECT_TRUE(line->IsShowing()) << "the new line keeps its whole time";
    Frames(6);
    EXPECT_FALSE(line->IsShowing());
    EXPECT_FALSE(line->body->ActiveSelf());
}

TEST_F(RefusalFixture, ARefusalPlaysTheDeniedSoundShakesAndSaysWhy) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Sound/SoundManager");
    ASSERT_TRUE(prefab);
    engine::GameObject* sound = engine::Instantiate(*prefab);
    ASSERT_TRUE(sound);
    world.Frame();
    // Refuse is handed just the element and the text, so the scene's notice line has to exist
    // before the call.
    NoticeLine* line = Line();
    engine::ui::RectTransform* rect = Element("Skip", {0, 0});

    toolkit::Refuse(rect, toolkit::kNoVideoLine);
    auto* single = sound->GetComponent<NTool::Sound::SoundManager>()->soundSingle->audioSource.Get();
    ASSERT_TRUE(single && single->clip);
    EXPECT_EQ(single->clip->Name(), "denied");
    EXPECT_EQ(line->Line(), "No video right now. Try again soon.");
    EXPECT_TRUE(line->IsShowing());
    // Four frames are about 0.07 s, early enough to catch the element away from rest.
    Frames(4);
    EXPECT_NE(rect->anchoredPosition.x, 0);

    toolkit::Refuse(nullptr); // nothing to shake and nothing to say: the sound alone
    EXPECT_EQ(single->clip->Name(), "denied");
}

} // namespace
