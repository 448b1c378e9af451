/*
 * Tests events and their delegates first, then the scheduler that raises static events as the
 * world runs. A raise calls handlers in subscription order and works from the list as it stood at
 * the start, and removal matches object and method. Since the scheduler's events are static, the
 * fixture clears them after each test.
 */
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "toolkit/sheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Core::Action;
using Core::Sheduler;

struct Probe {
    std::vector<std::string>* log;
    std::string name;
    void Tick() { log->push_back(name); }
};

TEST(Event, HandlersRunInOrderAndChangesDuringARaiseApplyFromTheNextOne) {
    Core::Event<> event;
    std::vector<std::string> log;
    Probe a{&log, "a"}, b{&log, "b"};
    // Declared before it is assigned, so that the lambda can capture it by reference and
    // unsubscribe the delegate it is running from.
    Action selfRemoving;
    selfRemoving = Action([&] {
        log.push_back("self");
        event.Unsubscribe(selfRemoving);
        event.Subscribe(Action(&b, &Probe::Tick));
    });
    event.Subscribe(Action(&a, &Probe::Tick));
    event.Subscribe(selfRemoving);
    event.Subscribe(Action(&b, &Probe::Tick));
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "self", "b"}));
    log.clear();
    event.Raise();
    // "self" is gone, and b runs twice because subscribing the same handler again adds a second
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(Event, UnsubscribingMatchesObjectAndMethodAndIgnoresStrangers) {
    Core::Event<> event;
    std::vector<std::string> log;
    Probe a{&log, "a"}, b{&log, "b"};
    event.Subscribe(Action(&a, &Probe::Tick));
    event.Unsubscribe(Action(&b, &Probe::Tick));
    // A fresh lambda equals nothing that was subscribed, so this removes nothing.
    event.Unsubscribe(Action([] {}));
    EXPECT_EQ(event.Count(), 1u);
    event.Unsubscribe(Action(&a, &Probe::Tick)); // a new delegate of the same object and method
    EXPECT_EQ(event.Count(), 0u);
}

struct Counter : engine::Component {
    int ticks = 0;
    void Tick() { ++ticks; }
};

TEST(Event, AHandlerOfADestroyedComponentIsNeverCalled) {
    engine::World world;
    Core::Event<> event;
    auto* counter = engine::GameObject::Create("C")->AddComponent<Counter>();
    event.Subscribe(Action(counter, &Counter::Tick));
    event.Raise();
    EXPECT_EQ(counter->ticks, 1);
    engine::DestroyImmediate(counter->GetGameObject());
    event.Raise(); // must not touch freed memory
    // The dead handler is skipped but stays in the list, so Count() is no measure of live
    // handlers.
    EXPECT_EQ(event.Count(), 1u);
}

class SchedulerRun : public ::testing::Test {
protected:
    // Handlers in these tests capture locals by reference; left subscribed, they would be called
    // after those locals are gone. GoogleTest runs TearDown before the fixture's world is
    // destroyed, so that destruction cannot reach them either.
    void TearDown() override {
        for (auto* e : {&Sheduler::OnGameStart, &Sheduler::OnUpdate, &Sheduler::OnFixedUpdate,
                        &Sheduler::OnGameQuit, &Sheduler::OnDestred})
            e->Clear();
    }
    engine::World world;
};

TEST_F(SchedulerRun, InitRaisesGameStartOnceAndFramesRaiseUpdateAndFixedUpdate) {
    int starts = 0, updates = 0, fixed = 0, quits = 0;
    Sheduler::OnGameStart.Subscribe(Action([&] { ++starts; }));
    Sheduler::OnUpdate.Subscribe(Action([&] { ++updates; }));
    Sheduler::OnFixedUpdate.Subscribe(Action([&] { ++fixed; }));
    Sheduler::OnGameQuit.Subscribe(Action([&] { ++quits; }));
    // The handlers are subscribed before this call because game start is raised from inside Init;
    // the second call raises nothing.
    Sheduler::Init();
    Sheduler::Init();
    EXPECT_TRUE(Sheduler::IsGameStarted);
    EXPECT_EQ(starts, 1);
    world.Frames(6); // 0.1 s: five fixed steps of 0.02 s
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(fixed, 5);
    world.NotifyQuit();
    EXPECT_EQ(quits, 1);
}

TEST_F(SchedulerRun, ItsObjectAndRoutinesSurviveASceneChange) {
    Sheduler::Init();
    int resumed = 0;
    // The counter is passed as a parameter because a coroutine keeps copies of its parameters,
    // while captures live in the lambda object and may be gone when the routine resumes.
    auto routine = [](int* count) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++*count;
        }
    };
    Sheduler::PlayCoroutine(routine(&resumed));
    world.Frame();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    world.Frame();
    EXPECT_TRUE(Sheduler::instance);
    // One resumption came before the scene change and one after it.
    EXPECT_EQ(resumed, 2);
}

TEST_F(SchedulerRun, DestroyingTheSchedulerRaisesOnDestredAndClearsTheInstance) {
    Sheduler::Init();
    int destroyed = 0;
    Sheduler::OnDestred.Subscribe(Action([&] { ++destroyed; }));
    engine::DestroyImmediate(Sheduler::instance->GetGameObject());
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Sheduler::instance);
}

} // namespace
