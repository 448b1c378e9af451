/*
 * Checks delayed and repeating calls made through a component. Callbacks note the frame in which
 * they fire, and the tests compare those frames with the delays at 60 frames per second, then
 * cover cancelling, disabling, destroying and stopped time.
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
    // Must stay below the world, because members are built in order and creating an object needs a
    // world.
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
    // 0.1 s is frame 6 and 0.25 s is 15 frames, giving 21, 36 and 51; the next, 66, lies beyond
    // the 60 frames run.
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
    // Destruction takes effect during this frame, which may still fire a call, so the count is
    // taken after it.
    world.Frame();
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

} // namespace
