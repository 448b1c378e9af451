/*
 * Drives bees through their launch, contact, damage and game-state entry points and checks the
 * resulting velocity, flags and lifetime. A typical test sets the host's state, adds a dog, since
 * a normal bee with nobody to chase stops itself, and launches the bee with FlyToTarget. It then
 * either hands a built contact to OnCollisionEnter2D or lets the world run. The last two tests
 * cover the free heading function and BeeNew, which homes without a launch or the PLAY state.
 */
#include "actors_fixture.h"

#include "game/actors/bee.h"
#include "game/actors/bee_new.h"
#include "game/actors/dog.h"

#include <cmath>
#include <set>

using game::actors::Bee;
using game::actors::BeeHeading;
using game::actors::BeeNew;
using game::actors::Dog;
using game::actors::GAME_STATE;
using toolkit::EventDispatcher;
using toolkit::EventName;

using namespace actors_test;
using engine::Vec2;

namespace {

struct BeeTest : ActorsTest {
    Bee* NewBee(Vec2 at = {}) { return Make(kBeeJson, at)->GetComponent<Bee>(); }
    // A bare object without a collider is enough, because Hit hands the contact to the bee
    // directly and physics never has to produce it.
    engine::GameObject* Wall() { return engine::GameObject::Create("Wall"); } // layer 0
    engine::GameObject* NewDog(Vec2 at) {
        engine::GameObject* dog = Make(kDogJson, at);
        // The second argument leaves the dog without tick and cross markers, and the third keeps
        // its body kinematic, so it stays where it was placed while the bees fly.
        dog->GetComponent<Dog>()->Init(0, false, false);
        host->dogs.emplace_back(dog);
        return dog;
    }
};

TEST_F(BeeTest, EveryBounceTurnsTheNormalByAnIntegerAngleFrom40To49) {
    host->Set(GAME_STATE::PLAY);
    NewDog({0, -5});
    Bee* bee = NewBee();
    bee->FlyToTarget({1, 0}, false, false, {});
    engine::GameObject* wall = Wall();
    std::set<int> seen;
    // If the ten angles are equally likely, the chance that one of them is still missing after 300
    // draws is about 10 × 0.9^300, far too small to make the test flaky.
    for (int i = 0; i < 300; ++i) {
        bee->OnCollisionEnter2D(Hit(wall, {0, 1}));
        Vec2 v = bee->MyRigidbody()->Velocity();
        EXPECT_NEAR(v.Magnitude(), 10, 1e-3f) << "bounceForce 10";
        // The normal points straight up, so y divided by the length is the cosine of the turn:
        // 7.071 / 10 gives 45 degrees. The clamp matters because rounding can push the ratio just
        // past 1, where acos returns NaN. The factor converts radians to degrees.
        float angle = std::acos(std::clamp(v.y / v.Magnitude(), -1.0f, 1.0f)) * 57.29578f;
        int whole = static_cast<int>(std::lround(angle));
        EXPECT_NEAR(angle, static_cast<float>(whole), 1e-2f) << "an integer draw";
        seen.insert(whole);
    }
    EXPECT_EQ(*seen.begin(), 40);
    EXPECT_EQ(*seen.rbegin(), 49) << "the maximum is excluded";
    // The set holds whole numbers only, so a minimum of 40, a maximum of 49 and ten entries
    // together prove that each value between them was drawn.
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(BeeTest, TheBounceTurnsToTheSideOfMoveForward) {
    host->Set(GAME_STATE::PLAY);
    NewDog({0, -5});
    Bee* bee = NewBee();
    bee->FlyToTarget({1, 0}, false, false, {});
    for (bool forward : {true, false}) {
        bee->moveForward = forward;
        // A bounce uses the angle already stored. Pinning it to 45 makes x equal to 10 × sin 45 =
        // 7.0711 in size on both passes, so only its sign tells the turning side.
        bee->bounceAngle = 45;
        bee->OnCollisionEnter2D(Hit(Wall(), {0, 1}));
        Vec2 v = bee->MyRigidbody()->Velocity();
        EXPECT_NEAR(v.x, forward ? -7.0711f : 7.0711f, 1e-3f) << "counter-clockwise for moveForward";
        EXPECT_FALSE(bee->isMove) << "homing pauses after a bounce";
    }
}

TEST_F(BeeTest, LaunchFlightThenHomingAtFlySpeedAndBounceSpeedAfterThePause) {
    host->Set(GAME_STATE::PLAY);
    NewDog({0, -5});
    Bee* bee = NewBee({0, 2});
    // Chosen to differ from the flight speed of 150, so that the speed read at the end shows which
    // phase the bee is in.
    bee->speedBounce = 100;
    bee->FlyToTarget({2, 0}, false, false, {});
    EXPECT_TRUE(bee->isStart);
    EXPECT_FALSE(bee->isMove);
    Run(0.5f);
    EXPECT_NEAR(bee->MyRigidbody()->Velocity().x, 2, 1e-3f) << "the launch velocity is kept";
    // Together with the first run this makes 1.1 s, so the two checks lie on either side of the
    // moment when the launch flight gives way to homing.
    Run(0.6f);
    EXPECT_TRUE(bee->isMove);
    EXPECT_EQ(bee->speed, 150);
    // The launch has carried the bee to the right of the dog by now, so an exact straight-down
    // vector cannot be the line to its target.
    EXPECT_EQ(bee->angleDirection, Vec2(0, -1));
    EXPECT_NEAR(bee->MyRigidbody()->Velocity().Magnitude(), 150 * 0.02f, 1e-2f) << "speed × the fixed step";
    bee->OnCollisionEnter2D(Hit(Wall(), {1, 0}));
    // The extra 0.05 s covers at least two fixed steps of 0.02 s after the pause, enough for
    // homing to set its speed again.
    Run(bee->timeBounceBack + 0.05f);
    EXPECT_TRUE(bee->isMove);
    EXPECT_EQ(bee->speed, 100) << "homing resumes with speedBounce";
}

TEST_F(BeeTest, SmartBeesFollowTheContactPointTheirWeightsChoose) {
    host->Set(GAME_STATE::PLAY);
    host->strokePoint = {3, 1, 0};
    host->dogPoint = {-2, -4, 0};
    struct Case {
        std::vector<float> weights;
        engine::Vec3 expected;
    };
    // Weight 0 belongs to the stroke point and weight 1 to the dog point. With all the weight on
    // one entry the draw is certain, and an empty list falls back to the dog point.
    for (const Case& c : {Case{{1, 0}, {3, 1, 0}}, Case{{0, 1}, {-2, -4, 0}}, Case{{}, {-2, -4, 0}}}) {
        Bee* bee = NewBee();
        bee->FlyToTarget({1, 0}, false, true, c.weights);
        world.Frame();
        EXPECT_EQ(bee->TargetPosition(), c.expected);
    }
    int stroke = 0;
    for (int i = 0; i < 400; ++i) {
        Bee* bee = NewBee();
        bee->FlyToTarget({1, 0}, false, true, {70, 30});
        stroke += bee->idTargetPosition == 0;
        bee->OnDestroyThis();
    }
    // 70 of 100 gives an expected share of 0.7. Over 400 draws the standard deviation is about
    // 0.023, so the tolerance is roughly three of them.
    EXPECT_NEAR(stroke / 400.0, 0.7, 0.07);
}

TEST_F(BeeTest, HittingTheDogKillsItOnceAndStillBounces) {
    host->Set(GAME_STATE::PLAY);
    engine::GameObject* dog = NewDog({0, -5});
    Bee* a = NewBee();
    Bee* b = NewBee({1, 0});
    a->FlyToTarget({1, 0}, false, false, {});
    b->FlyToTarget({1, 0}, false, false, {});
    a->OnCollisionEnter2D(Hit(dog, {0, 1}));
    EXPECT_TRUE(dog->GetComponent<Dog>()->isDead);
    EXPECT_EQ(host->lost, 1);
    EXPECT_EQ(host->state, GAME_STATE::LOSE);
    EXPECT_NEAR(a->MyRigidbody()->Velocity().Magnitude(), 10, 1e-3f);
    // The first sting has already moved the host to LOSE, so this contact meets both a dead dog
    // and a finished level, and the loss count must stay at 1.
    b->OnCollisionEnter2D(Hit(dog, {0, 1}));
    EXPECT_EQ(host->lost, 1) << "a dead dog dies only once, whichever bee stings it next";
}

TEST_F(BeeTest, AStingReachesOnlyTheBodyThatWasHit) {
    host->Set(GAME_STATE::PLAY);
    engine::GameObject* near = NewDog({0, -5});
    engine::GameObject* far = NewDog({3, -5});
    std::vector<Bee*> swarm;
    for (int i = 0; i < 50; ++i) {
        swarm.push_back(NewBee({0.1f * static_cast<float>(i), 0}));
        swarm.back()->FlyToTarget({1, 0}, false, false, {});
    }
    swarm[7]->OnCollisionEnter2D(Hit(near, {0, 1}));
    EXPECT_TRUE(near->GetComponent<Dog>()->isDead);
    EXPECT_FALSE(far->GetComponent<Dog>()->isDead);
    EXPECT_EQ(host->lost, 1);
    // The check covers the stinging bee as well: it neither hurts its neighbours nor dies from its
    // own sting.
    for (Bee* bee : swarm)
        EXPECT_FALSE(bee->GetGameObject()->IsDestroyPending()) << "a bee's sting never hurts a bee";
}

TEST_F(BeeTest, ABeeDiesOnlyFromKillListedTagsWithTheMatchingEffect) {
    auto normal = MakePrefab(R"({"name": "Puff"})");
    auto water = MakePrefab(R"({"name": "Splash"})");
    struct Case {
        const char* tag;
        bool dies;
        const char* effect;
    };
    for (const Case& c : {Case{"Water", true, "Splash"}, Case{"Item", true, "Puff"},
                          Case{"Bee", false, nullptr}, Case{"Untagged", false, nullptr}}) {
        Bee* bee = NewBee();
        // Both effects are assigned in each case, so a wrong choice shows up as the wrong object
        // name instead of as a missing effect.
        bee->effectDiePrefab = normal;
        bee->effectDieWaterPrefab = water;
        engine::GameObject* source = engine::GameObject::Create("Source");
        source->SetTag(c.tag);
        bee->TakeDamage(source, 1);
        // The second hit lands while the destruction from the first is still pending, so a bee
        // must tolerate damage after its death.
        bee->TakeDamage(source, 1);
        EXPECT_EQ(bee->GetGameObject()->IsDestroyPending(), c.dies) << c.tag;
        if (c.effect) {
            EXPECT_NE(engine::GameObject::Find(c.effect), nullptr) << c.tag;
        }
        world.Frame();
        if (c.effect) {
            EXPECT_EQ(world.FindObjectsOfType<Bee>().size(), 0u);
            // Removed by hand so that a leftover effect cannot satisfy the search of a later case.
            engine::Destroy(engine::GameObject::Find(c.effect));
        }
        // Bees that survived the unlisted tags are cleared here, otherwise they would add to the
        // bee count of a following case.
        for (Bee* left : world.FindObjectsOfType<Bee>())
            engine::Destroy(left->GetGameObject());
        world.Frame();
    }
}

TEST_F(BeeTest, WinFreezesBeesWithoutBodiesAndLoseLeavesThemFlying) {
    host->Set(GAME_STATE::PLAY);
    NewDog({0, -5});
    Bee* bee = NewBee();
    bee->FlyToTarget({1, 0}, false, false, {});
    world.Frame(); // Start: listens for WIN and LOSE
    host->Set(GAME_STATE::LOSE);
    EXPECT_FALSE(bee->stopped);
    // A plain assignment puts the value back without going through Set, so the bee receives no
    // further state change between LOSE and WIN.
    host->state = GAME_STATE::PLAY;
    host->Set(GAME_STATE::WIN);
    EXPECT_TRUE(bee->stopped);
    // Destruction is carried out by the frame, so the body can only be expected to be gone after
    // it.
    world.Frame();
    EXPECT_EQ(bee->GetComponent<engine::physics::Rigidbody2D>(), nullptr);
    EXPECT_EQ(EventDispatcher::Instance().ListenerCount(EventName::BeeTakeDamage), 0u);
}

TEST_F(BeeTest, ANormalBeeWithoutADogStops) {
    host->Set(GAME_STATE::PLAY);
    Bee* bee = NewBee();
    bee->FlyToTarget({1, 0}, false, false, {});
    Run(0.1f);
    EXPECT_TRUE(bee->stopped);
}

TEST_F(BeeTest, HeadingTurnsTheReferenceDirectionOntoTheFlightDirection) {
    struct Case {
        Vec2 f, d;
        float rotation;
    };
    // The result is the counter-clockwise angle from d to f. From straight down, right is +90 and
    // left is -90; from straight up, right is -90. A zero flight direction has no angle and gives
    // 0.
    for (const Case& c : {Case{{1, 0}, {0, -1}, 90}, Case{{-1, 0}, {0, -1}, -90}, Case{{0, -1}, {0, -1}, 0},
                          Case{{0, 0}, {0, -1}, 0}, Case{{1, 0}, {0, 1}, -90}})
        EXPECT_NEAR(BeeHeading(c.f, c.d), c.rotation, 1e-3f) << c.f.x << "," << c.f.y;
}

TEST_F(BeeTest, BeeNewHomesInEveryStateAndBouncesWithItsFixedAngle) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({4, 0});
    engine::GameObject* object =
        Make(R"({"name": "Simple", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.2}, {"type": "BeeNew", "speed": 100}]})");
    auto* bee = object->GetComponent<BeeNew>();
    bee->target = engine::Ref<engine::GameObject>(target);
    // Homing velocity is the speed times the fixed step, 100 × 0.02 = 2, and points right because
    // the target lies at x = 4.
    Run(0.1f);
    EXPECT_NEAR(object->GetComponent<engine::physics::Rigidbody2D>()->Velocity().x, 2, 1e-3f)
        << "SETUP does not gate it";
    bee->moveForward = true;
    bee->OnCollisionEnter2D(Hit(Wall(), {-1, 0}));
    Vec2 v = object->GetComponent<engine::physics::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(v.Magnitude(), 6, 1e-3f);
    // The normal points left, so -v.x / 6 is the cosine between the velocity and the normal, and
    // the expected turn is 50 degrees whichever side it goes to.
    EXPECT_NEAR(std::acos(-v.x / 6) * 57.29578f, 50, 1e-2f);
    EXPECT_TRUE(LogHas("Simple-bounce back"));
}

} // namespace
