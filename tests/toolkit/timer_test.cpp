/*
 * Drives persisted countdowns with a hand-moved clock, so each expiry is checked to the
 * millisecond without waiting. Step moves the clock and then runs one world frame, and that frame
 * is what makes a due countdown run its callback. The countdowns live in the preferences store
 * under keys built from their base name, which is why a countdown can outlast its Timer object and
 * a store restart. The cool-down tests reuse the same fixture and check the component layered on
 * Timer, including the text it writes each frame.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/cool_down.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/sheduler.h"
#include "toolkit/timer.h"

namespace toolkit_test {
namespace {

using Core::Timer::Timer;
using RW::Tools::RWPlayerPrefs;

class Timers : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Core::Sheduler::Init();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        StoreFixture::TearDown();
    }
    // One frame after moving the clock by `seconds`.
    void Step(double seconds) {
        clock.Advance(seconds);
        world.Frame();
    }

    engine::World world;
    ManualClock clock{DateTime::FromParts(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc)};
    int fired = 0;
};

TEST_F(Timers, FiresOnTheFirstFrameAfterTheFinishTimeAndThenForgetsItsKeys) {
    Timer timer("Gift");
    timer.Start(5, [&] { ++fired; });
    EXPECT_TRUE(RWPlayerPrefs::HasKey("Gift_start_time"));
    EXPECT_TRUE(RWPlayerPrefs::HasKey("Gift_finish_time"));
    EXPECT_DOUBLE_EQ(timer.GetTimeLeft().TotalSeconds(), 5.0);
    Step(4.9);
    // Both steps are whole milliseconds, so 4.9 + 0.1 adds up to exactly 5 seconds of ticks with
    // no floating-point drift.
    Step(0.1); // exactly at the finish: zero left is not over
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.IsTimeOver());
    Step(0.01);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsHasKey());
    Step(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, ACountdownThatEndedWhileTheGameWasClosedFiresOnTheFirstFrameAfterInit) {
    {
        Timer timer("Spin");
        timer.Start(60, [&] { ++fired; });
    }
    // The first Timer is already gone here, so only the stored keys can carry the countdown into
    // the next run.
    Restart(); // quitting flushes
    clock.Advance(3600);
    Timer resumed("Spin");
    EXPECT_TRUE(resumed.IsHasKey());
    // The time left is not clamped at zero: 60 - 3600 leaves -3540 seconds.
    EXPECT_LT(resumed.GetTimeLeft().TotalSeconds(), 0);
    resumed.Init([&] { ++fired; });
    EXPECT_EQ(fired, 0);
    world.Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(resumed.IsHasKey());
}

TEST_F(Timers, InitWithoutStoredKeysDoesNothingAndMissingTimesReadAsNow) {
    Timer timer("Nothing");
    timer.Init([&] { ++fired; });
    Step(100);
    EXPECT_EQ(fired, 0);
    // Exact equality holds because Now() reads the manual clock, which stands still between steps.
    EXPECT_EQ(timer.GetStartTime(), DateTime::Now());
    EXPECT_EQ(timer.GetTimeLeft().Ticks(), 0);
}

TEST_F(Timers, ACallbackMayStartTheNextCountdownOrDestroyItsTimer) {
    auto timer = std::make_unique<Timer>("Chain");
    timer->Start(1, [&] {
        ++fired;
        // The second round begins at 1.5 s and ends at 2.5 s, so the next step, to 3.0 s, fires
        // it. Its keys have the same names as those of the round that just ended, so clearing them
        // after the callback would wipe out the new countdown.
        timer->Start(1, [&] { ++fired; }); // the next round, from inside the callback
    });
    Step(1.5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->IsHasKey()) << "the new countdown keeps its keys";
    Step(1.5);
    EXPECT_EQ(fired, 2);

    auto doomed = std::make_unique<Timer>("Doomed");
    doomed->Start(1, [&] {
        ++fired;
        // The counter goes up before the reset, since destroying the timer may also destroy the
        // lambda that is running.
        doomed.reset();
    });
    Step(1.5);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(RWPlayerPrefs::HasKey("Doomed_start_time"));
}

TEST_F(Timers, ATimerKeepsRunningAcrossASceneChange) {
    Timer timer("Scene");
    timer.Start(2, [&] { ++fired; });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    Step(3);
    EXPECT_EQ(fired, 1);
}

class CoolDowns : public Timers {
protected:
    // These initializers run in declaration order after the base fixture has built its world, and
    // before SetUp.
    engine::GameObject* object = engine::GameObject::Create("Panel");
    FakeText* text = object->AddComponent<FakeText>();
    Core::Timer::CoolDown* coolDown = object->AddComponent<Core::Timer::CoolDown>();
};

TEST_F(CoolDowns, StartConvertsTheDurationLogsItAndShowsTheTimeLeftEveryFrame) {
    coolDown->txtTime = engine::Ref<RW::Tools::ITextTarget>(text, text);
    coolDown->StartCoolDown(Core::Timer::COOL_DOWN_KEY::FREE_SPIN, 1, RW::Utilities::TimeType::Day,
                            [&] { ++fired; });
    EXPECT_EQ(engine::Log::Tail(1).at(0), "[info] =====> cool down duration: 86400");
    EXPECT_TRUE(RWPlayerPrefs::HasKey("CoolDownFREE_SPIN_start_time"));
    world.Frame();
    EXPECT_EQ(text->text, "1d 00h");
    // 79015 of the 86400 seconds pass, leaving 7385, which is 2 h 3 min 5 s. The next step is half
    // a second longer than that, to get past the finish.
    Step(21 * 3600 + 56 * 60 + 55.0);
    EXPECT_EQ(text->text, "02:03:05");
    Step(2 * 3600 + 3 * 60 + 5.5);
    EXPECT_EQ(fired, 1);
}

TEST_F(CoolDowns, InitResumesAStoredCountdownAndIsHasKeyAnswersForTheKey) {
    EXPECT_FALSE(coolDown->IsHasKey());
    // The temporary Timer dies at the end of this statement and leaves its keys behind, standing
    // in for a countdown begun in an earlier run.
    Timer("CoolDownCOIN_PACK_REWARD").Start(10, {});
    coolDown->Init(Core::Timer::COOL_DOWN_KEY::COIN_PACK_REWARD, [&] { ++fired; });
    EXPECT_TRUE(coolDown->IsHasKey());
    Step(11);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(coolDown->IsHasKey());
}

} // namespace
} // namespace toolkit_test
