/*
 * Steps a World frame by frame and checks in which frame a coroutine resumes after different
 * waits, and what ends it before it resumes. The fixture supplies a fresh world and one component
 * to own the routines. Routines write into vectors or counters held by the test body, so a test
 * starts them, runs frames and then reads what was written. A routine runs at once up to its first
 * wait, so its first effects show before a frame has run.
 */
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Host : Component {};

struct Routines : ::testing::Test {
    World world;
    // Members are built in declaration order, so world must stay above host: it has to exist when
    // Create runs.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::uint64_t> resumedAt;

    // Runs frames until `done` or a limit, returning the frame in which the routine recorded its resume.
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame();
    }
};

// Both parameters are copied into the coroutine frame, so the wait outlives the call, but log is a
// raw pointer and its vector must outlive the routine.
template <class Wait> Routine WaitThenLog(Wait wait, std::vector<std::uint64_t>* log) {
    co_await wait;
    log->push_back(Time::FrameCount());
}

TEST_F(Routines, RunsSynchronouslyUpToTheFirstWait) {
    int stage = 0;
    // Parameters live in the coroutine frame, while captures would stay behind in the lambda
    // object, so the pointer comes in as a parameter.
    auto body = [](int* s) -> Routine {
        *s = 1;
        co_await NextFrame{};
        *s = 2;
    };
    host->StartCoroutine(body(&stage));
    EXPECT_EQ(stage, 1);
    world.Frame();
    EXPECT_EQ(stage, 2);
}

// Frame counts at 1/60 s frames with 0.02 s fixed steps, starting the wait before frame 1.
struct WaitCase {
    const char* name;
    std::function<Routine(std::vector<std::uint64_t>*)> make;
    std::uint64_t expectedFrame;
};

TEST_F(Routines, EveryWaitKindResumesOnTheExpectedFrame) {
    std::vector<WaitCase> cases = {
        {"NextFrame", [](auto* l) { return WaitThenLog(NextFrame{}, l); }, 1},
        {"WaitForSeconds 1", [](auto* l) { return WaitThenLog(WaitForSeconds{1.0f}, l); }, 60},
        {"WaitForSeconds 0.5", [](auto* l) { return WaitThenLog(WaitForSeconds{0.5f}, l); }, 30},
        {"WaitForSeconds 0", [](auto* l) { return WaitThenLog(WaitForSeconds{0}, l); }, 1},
        {"Realtime 0.25", [](auto* l) { return WaitThenLog(WaitForSecondsRealtime{0.25f}, l); }, 15},
        {"EndOfFrame", [](auto* l) { return WaitThenLog(WaitForEndOfFrame{}, l); }, 0},
        // The first fixed step happens in frame 2 (1/60 s < 0.02 s < 2/60 s).
        {"FixedUpdate", [](auto* l) { return WaitThenLog(WaitForFixedUpdate{}, l); }, 2},
        {"WaitUntil frame 5",
         [](auto* l) { return WaitThenLog(WaitUntil{[] { return Time::FrameCount() >= 5; }}, l); }, 5},
        {"WaitWhile frame < 7",
         [](auto* l) { return WaitThenLog(WaitWhile{[] { return Time::FrameCount() < 7; }}, l); }, 7},
    };
    for (const WaitCase& c : cases) {
        // The expected frames count from 1, so a case needs its own world rather than the
        // fixture's or the previous case's.
        World w;
        Host* h = GameObject::Create("H")->AddComponent<Host>();
        std::vector<std::uint64_t> log;
        h->StartCoroutine(c.make(&log));
        // The longest wait takes 60 frames, so 70 leaves room, and the loop stops at the first
        // logged resume.
        for (int i = 0; i < 70 && log.empty(); ++i)
            w.Frame();
        ASSERT_EQ(log.size(), 1u) << c.name;
        // EndOfFrame awaited before frame 1 resumes at the end of frame 1.
        EXPECT_EQ(log[0], c.expectedFrame == 0 ? 1 : c.expectedFrame) << c.name;
    }
}

TEST_F(Routines, FixedStepsRunFivePerSixFrames) {
    RunFrames(60);
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(Time::FixedStepCount(), 50u);
}

TEST_F(Routines, TimeScaleZeroFreezesGameWaitsButNotRealtime) {
    std::vector<std::uint64_t> game, real;
    host->StartCoroutine(WaitThenLog(WaitForSeconds{0.1f}, &game));
    host->StartCoroutine(WaitThenLog(WaitForSecondsRealtime{0.1f}, &real));
    Time::SetTimeScale(0);
    RunFrames(30);
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(real.size(), 1u);
    EXPECT_EQ(Time::FixedStepCount(), 0u) << "no fixed steps at time scale 0";
    Time::SetTimeScale(1);
    // None of the 0.1 s elapsed at scale 0, so the wait still needs its full 6 frames of 1/60 s.
    RunFrames(6);
    EXPECT_EQ(game.size(), 1u);
}

TEST_F(Routines, DeactivatedObjectEndsItsRoutinesForGood) {
    std::vector<std::uint64_t> log;
    host->StartCoroutine(WaitThenLog(NextFrame{}, &log));
    host->GetGameObject()->SetActive(false);
    RunFrames(2);
    host->GetGameObject()->SetActive(true);
    // Reactivating does not revive the routine: a pending NextFrame would have resumed in the
    // first of these frames.
    RunFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, StopOneStopAllAndNesting) {
    std::vector<std::uint64_t> a, b;
    RoutineId ida = host->StartCoroutine(WaitThenLog(NextFrame{}, &a));
    host->StartCoroutine(WaitThenLog(NextFrame{}, &b));
    host->StopCoroutine(ida);
    world.Frame();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b.size(), 1u);

    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* o) -> Routine {
        o->push_back("inner start");
        co_await WaitForSeconds{0.1f};
        o->push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>* o) -> Routine {
        o->push_back("outer start");
        // Awaiting a Routine runs it at once to its own first wait; the outer body continues when
        // the inner one finishes.
        co_await inner(o);
        o->push_back("outer end");
    };
    host->StartCoroutine(outer(&order));
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start"}));
    // 0.1 s is 6 frames; the seventh is spare.
    RunFrames(7);
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));

    std::vector<std::uint64_t> c;
    host->StartCoroutine(WaitThenLog(NextFrame{}, &c));
    host->StopAllCoroutines();
    world.Frame();
    EXPECT_TRUE(c.empty());
}

TEST_F(Routines, DestroyedOwnerNeverResumesAndStoppingItselfIsSafe) {
    std::vector<std::uint64_t> log;
    host->StartCoroutine(WaitThenLog(WaitForSeconds{0.05f}, &log));
    Destroy(host->GetGameObject());
    RunFrames(10);
    EXPECT_TRUE(log.empty());

    Host* h2 = GameObject::Create("H2")->AddComponent<Host>();
    auto selfStop = [](Host* h, int* count) -> Routine {
        for (;;) {
            co_await NextFrame{};
            // The loop has no exit: deactivating the owner from inside the second resume ends the
            // routine at its next wait, so count stays 2 through the remaining 3 frames.
            if (++*count == 2) h->GetGameObject()->SetActive(false);
        }
    };
    int count = 0;
    h2->StartCoroutine(selfStop(h2, &count));
    RunFrames(5);
    EXPECT_EQ(count, 2);
}

} // namespace
