/*
 * Runs hives from setup through play to the reset and checks how many bees leave, when, where and
 * how many are smart. SetUp provides what a release needs: a bee table with a Normal template and
 * a dog on the host for the bees to chase. NewHive turns a list of counts into waves, and Release
 * removes the delays and starts the hive, while tests about timing or a missing template call
 * OnPlay themselves. The host is put into PLAY before OnPlay in each of these paths.
 */
#include "actors_fixture.h"

#include "engine/core/time.h"
#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/dog.h"
#include "game/progression/bee_data.h"

using game::actors::Bee;
using game::actors::Beehive;
using game::actors::BEEHIVE_DIRECTION;
using game::actors::BeehiveData;
using game::actors::Dog;
using game::actors::GAME_STATE;
using game::progression::BEE_TYPE;
using game::progression::BeeData;

using namespace actors_test;
using engine::Vec2;

namespace {

struct HiveTest : ActorsTest {
    BeeData* table = nullptr;

    void SetUp() override {
        ActorsTest::SetUp();
        engine::GameObject* data = engine::GameObject::Create("DataManager");
        // Kept as a member so that a test can empty the list after SetUp and see what a hive does
        // without a template.
        table = data->AddComponent<BeeData>();
        table->listBeeType.push_back({BEE_TYPE::Normal, MakePrefab(kBeeJson)});
        engine::GameObject* dog = Make(kDogJson, {0, -6});
        dog->GetComponent<Dog>()->Init(0, false, false);
        host->dogs.emplace_back(dog);
    }

    /// A hive whose waves hold `counts` bees each, with `delays` as their own delays.
    Beehive* NewHive(std::vector<int> counts, std::vector<float> delays = {}) {
        // The picture has a scale of 1.5 rather than 1, so a mirrored hive must give exactly -1.5
        // and a mirror that loses the original size is noticed.
        engine::GameObject* object =
            Make(R"({"name": "Beehive", "children": [{"name": "Spawn"}, {"name": "Picture",
            "transform": {"scale": [1.5, 1.5]}}], "components": [{"type": "Beehive",
            "positionSpawn": {"$ref": "Spawn"}, "myAnim": {"$ref": "Picture"}}]})",
                 {-2, 3});
        auto* hive = object->GetComponent<Beehive>();
        for (std::size_t i = 0; i < counts.size(); ++i) {
            BeehiveData wave;
            wave.listStepBeeSpawn.push_back({BEE_TYPE::Normal, counts[i]});
            // Waves beyond the end of the delay list keep the default delay of BeehiveData.
            if (i < delays.size()) wave.timeDelay = delays[i];
            hive->datas.push_back(wave);
        }
        return hive;
    }
    /// Starts a hive without delays and runs until its single wave is out.
    void Release(Beehive* hive) {
        // The first wave waits for the hive's own delay plus that of the wave, so both have to be
        // zero for bees to appear within a few frames.
        hive->delaySpawnBee = 0;
        for (BeehiveData& wave : hive->datas)
            wave.timeDelay = 0;
        host->Set(GAME_STATE::PLAY);
        hive->OnPlay();
        world.Frames(3);
        // A fatal assertion returns from this helper only. The calling test goes on, so its later
        // checks may report further failures.
        ASSERT_EQ(static_cast<int>(hive->beesSpawned.size()), hive->Count());
    }
    static int Smart(const Beehive& hive) {
        int n = 0;
        // The list can hold references to bees that are already destroyed; those count as not
        // smart.
        for (const auto& bee : hive.beesSpawned)
            n += bee && bee->IsSmart();
        return n;
    }
};

TEST_F(HiveTest, TheSmartQuotaIsTheTruncatedShareOfTheHivesBees) {
    struct Case {
        int percent;
        std::vector<int> waves;
        int quota;
    };
    // The share is cut, not rounded: 50% of 3 + 4 bees is 3.5 and gives 3, and 15% of 6 is 0.9 and
    // gives 0. A hive without waves has no quota at any percentage.
    for (const Case& c :
         {Case{50, {10}, 5}, Case{15, {6}, 0}, Case{50, {3, 4}, 3}, Case{100, {}, 0}, Case{0, {8}, 0}}) {
        Beehive* hive = NewHive(c.waves);
        hive->beeSmartPercent = c.percent;
        EXPECT_EQ(hive->BeeSmartCount(), c.quota) << c.percent << "% of " << hive->Count();
        int smart = 0;
        // Each yes uses up one place of the quota. 200 questions are many more than any quota
        // here, so a random answer has ample chances to fill it.
        for (int i = 0; i < 200; ++i)
            smart += hive->CheckBeeSmart();
        EXPECT_EQ(smart, c.quota) << "the quota fills and is never exceeded";
    }
}

TEST_F(HiveTest, ASwarmOfTenAtFiftyPercentHasAtMostFiveSmartBees) {
    int full = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Beehive* hive = NewHive({10});
        Release(hive);
        EXPECT_LE(Smart(*hive), 5);
        // Which bees become smart is random, so a single swarm may stay below five. Only the sum
        // over 20 swarms shows that five can be reached.
        full += Smart(*hive) == 5;
        hive->OnDestroyAllBee();
        // Leaving PLAY lets the next Release enter it again from the drawing phase.
        host->Set(GAME_STATE::SETUP);
        world.Frame();
    }
    EXPECT_GT(full, 0) << "the quota is reachable";
}

// The delays add up. The hive's own default delay of 1 s and the first wave's 1 s give 2, and the
// second wave's 3 s count from that release and give 5.
TEST_F(HiveTest, WavesWithDelaysOneAndThreeLeaveTwoAndFiveSecondsAfterPlay) {
    Beehive* hive = NewHive({2, 3}, {1, 3});
    host->Set(GAME_STATE::PLAY);
    hive->OnPlay();
    const float start = static_cast<float>(engine::Time::TimeSinceStart());
    std::vector<float> releases;
    std::size_t seen = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        world.Frame();
        // A change in size marks a release. A wave that trickled out over several frames would add
        // extra entries and fail the count of two below.
        if (hive->beesSpawned.size() != seen) {
            seen = hive->beesSpawned.size();
            releases.push_back(static_cast<float>(engine::Time::TimeSinceStart()) - start);
        }
    }
    ASSERT_EQ(releases.size(), 2u);
    // The tolerance is one and a half frames, since a release can only be seen at the end of a
    // frame.
    EXPECT_NEAR(releases[0], 2, 1.5f / 60);
    EXPECT_NEAR(releases[1], 5, 1.5f / 60);
    EXPECT_EQ(hive->beesSpawned.size(), 5u);
}

TEST_F(HiveTest, BeesScatterAroundThePreviousBeeWithinTheOffset) {
    Beehive* hive = NewHive({4});
    // With no vertical offset the bees must keep the exact height of the spawn point, which allows
    // an equality check on y.
    hive->datas[0].offset = {0.5f, 0};
    Release(hive);
    Vec2 spawn = engine::GameObject::Find("Spawn")->GetTransform().Position();
    // The offset applies from bee to bee, not from the spawn point. Four steps of at most 0.5 can
    // therefore carry the last bee up to 2 units away.
    Vec2 previous = spawn;
    for (const auto& bee : hive->beesSpawned) {
        Vec2 p = bee->GetTransform().Position();
        EXPECT_LE(std::abs(p.x - previous.x), 0.5f + 1e-5f);
        EXPECT_EQ(p.y, spawn.y);
        EXPECT_EQ(bee->GetTransform().Parent(), &host->GetTransform()) << "bees live under the level object";
        previous = p;
    }
}

TEST_F(HiveTest, ALeftHiveMirrorsItsPictureAndItsBees) {
    Beehive* hive = NewHive({3});
    hive->direction = BEEHIVE_DIRECTION::LEFT;
    hive->startVelocityXMin = 2;
    hive->startVelocityXMax = 3;
    hive->OnSetup();
    EXPECT_EQ(engine::GameObject::Find("Picture")->GetTransform().LocalScale().x, -1.5f);
    Release(hive);
    for (const auto& bee : hive->beesSpawned) {
        EXPECT_TRUE(bee->flip);
        // Mirroring turns the range 2 to 3 into -3 to -2, so the minimum speed becomes the upper
        // bound.
        EXPECT_LE(bee->Velocity().x, -2);
        EXPECT_GE(bee->Velocity().x, -3);
    }
    hive->direction = BEEHIVE_DIRECTION::RIGHT;
    hive->OnSetup();
    EXPECT_EQ(engine::GameObject::Find("Picture")->GetTransform().LocalScale().x, 1.5f);
}

TEST_F(HiveTest, NoDrawZonesShowWhileDrawingAndTheResetRemovesLiveBees) {
    Beehive* hive = NewHive({3});
    engine::GameObject* zone = Make(R"({"name": "Zone", "layer": 15, "components": [
        {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "NotDraw"}]})");
    zone->GetTransform().SetParent(&hive->GetTransform(), true);
    // The zone was attached after the hive was built, so the hive has to collect its children
    // again before it knows the zone.
    hive->LoadAssets();
    ASSERT_EQ(hive->listNotDraw.size(), 1u);
    auto* collider = zone->GetComponent<engine::physics::Collider2D>();
    // Switched off first, so that finding it enabled afterwards proves that OnSetup did it.
    collider->SetEnabled(false);
    hive->OnSetup();
    EXPECT_TRUE(collider->Enabled());
    Release(hive);
    EXPECT_FALSE(collider->Enabled());
    // Leaves a dead reference in the list, which the reset must get past while it removes the two
    // remaining bees.
    engine::Destroy(hive->beesSpawned[0]->GetGameObject());
    world.Frame();
    hive->OnDestroyAllBee();
    world.Frame();
    EXPECT_TRUE(hive->beesSpawned.empty());
    EXPECT_TRUE(world.FindObjectsOfType<Bee>().empty());
}

TEST_F(HiveTest, AKindWithoutATemplateReleasesNothingAndWarnsOnceNamingTheLevel) {
    table->listBeeType.clear();
    Beehive* a = NewHive({3});
    Beehive* b = NewHive({2});
    for (Beehive* hive : {a, b}) {
        hive->delaySpawnBee = 0;
        hive->datas[0].timeDelay = 0;
    }
    host->Set(GAME_STATE::PLAY);
    // The difference is compared, so warnings logged earlier do not matter. Two hives lack the
    // template but only one warning may be added.
    std::size_t before = Warnings();
    a->OnPlay();
    b->OnPlay();
    world.Frames(3);
    EXPECT_TRUE(a->beesSpawned.empty());
    EXPECT_EQ(Warnings() - before, 1u);
    EXPECT_TRUE(LogHas("Level 7: no bee template"));
}

} // namespace
