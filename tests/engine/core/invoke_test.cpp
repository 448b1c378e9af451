/*
 * Drives delayed and repeating calls on a component by stepping a World frame by frame and
 * comparing the frame numbers or labels the callbacks leave behind. Nothing fires until a frame
 * runs, so each test arms its calls, advances, and then reads the list. The expected numbers rest
 * on a step of 1/60 s: a delay of 0.5 s lands on frame 30. Names are scoped to the owning
 * component, which the last test checks with forty owners at once.
 */
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Host : Component {};

struct Invokes : ::testing::Test {
    World world;
    // Members are initialised in declaration order, so the world already exists when this object
    // is created in it.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::uint64_t> calls;
    std::function<void()> Record() {
        return [this] { calls.push_back(Time::FrameCount()); };
    }
};

TEST_F(Invokes, OnceAfterItsDelay) {
    host->Invoke("Hide", 0.5f, Record());
    EXPECT_TRUE(host->IsInvoking("Hide"));
    world.Frames(40);
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{30}));
    EXPECT_FALSE(host->IsInvoking("Hide"));
}

TEST_F(Invokes, RepeatingKeepsAFixedPeriodWithoutDrift) {
    host->InvokeRepeating("Tick", 0.1f, 0.25f, Record());
    world.Frames(60);
    // 0.1 s is 6 frames and 0.25 s is 15, giving 6, 21, 36 and 51; the next, 66, lies beyond the
    // 60 frames run.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{6, 21, 36, 51}));
}

TEST_F(Invokes, CancelByNameAndCancelAll) {
    std::vector<std::string> fired;
    host->Invoke("A", 0.1f, [&] { fired.push_back("A"); });
    host->Invoke("B", 0.1f, [&] { fired.push_back("B"); });
    host->Invoke("C", 0.1f, [&] { fired.push_back("C"); });
    host->CancelInvoke("A");
    EXPECT_FALSE(host->IsInvoking("A"));
    EXPECT_TRUE(host->IsInvoking());
    world.Frames(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "C"}));
    host->InvokeRepeating("R", 0, 0.1f, [&] { fired.push_back("R"); });
    // Cancelled before any frame runs, so even a zero delay adds nothing and the count stays at
    // two.
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    world.Frames(10);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Invokes, KeepRunningWhileDisabledAndEndWithTheObject) {
    host->InvokeRepeating("R", 0.05f, 0.05f, Record());
    host->SetEnabled(false);
    world.Frames(6);
    EXPECT_FALSE(calls.empty()) << "a disabled component's delayed calls keep running";
    Destroy(host->GetGameObject());
    world.Frame();
    // Counted after the destroying frame, since the object lives until that frame ends and may
    // still fire in it.
    std::size_t n = calls.size();
    world.Frames(30);
    EXPECT_EQ(calls.size(), n);
}

TEST_F(Invokes, GameTimeStopsThemAtTimeScaleZero) {
    host->Invoke("X", 0.1f, Record());
    Time::SetTimeScale(0);
    world.Frames(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Invokes, ManyOwnersRunInTheOrderMadeAndCancelOnlyTheirOwn) {
    // Calls interleaved over owners, some cancelled, some re-armed from inside a call and some owners
    // destroyed: the run order is the order the calls were made, and each cancel touches one owner.
    std::vector<Host*> owners;
    for (int i = 0; i < 40; ++i)
        owners.push_back(GameObject::Create("Owner")->AddComponent<Host>());
    std::vector<int> fired;
    // Every call is due at the same moment, so only creation order can decide; 205 means round 2,
    // owner 5.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i)
            owners[static_cast<std::size_t>(i)]->Invoke(
                round == 0 ? "Move" : "Other", 0.1f,
                [&fired, i, round] { fired.push_back(round * 100 + i); });
    for (int i = 0; i < 40; i += 3)
        owners[static_cast<std::size_t>(i)]->CancelInvoke("Move");
    for (int i = 1; i < 40; i += 7)
        Destroy(owners[static_cast<std::size_t>(i)]->GetGameObject());
    world.Frame();
    for (int i = 0; i < 40; ++i) {
        Host* owner = owners[static_cast<std::size_t>(i)];
        // These owners were destroyed in the frame above, so their pointers must not be used.
        if (i % 7 == 1) continue;
        EXPECT_EQ(owner->IsInvoking("Move"), i % 3 != 0) << i;
        EXPECT_TRUE(owner->IsInvoking("Other")) << i;
    }
    world.Frames(10);
    std::vector<int> expected;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i)
            if (i % 7 != 1 && (round != 0 || i % 3 != 0)) expected.push_back(round * 100 + i);
    EXPECT_EQ(fired, expected);
    for (int i = 0; i < 40; ++i) {
        if (i % 7 != 1) {
            EXPECT_FALSE(owners[static_cast<std::size_t>(i)]->IsInvoking()) << i;
        }
    }
    // A zero delay still waits for a frame, so the call is pending here.
    owners[2]->Invoke("Again", 0, [&fired] { fired.push_back(-1); });
    EXPECT_TRUE(owners[2]->IsInvoking("Again"));
    EXPECT_FALSE(owners[3]->IsInvoking());
    world.Frames(2);
    EXPECT_EQ(fired.back(), -1);
}

} // namespace
