// The shipped pool of water: a bee that flies into it drowns (with the water death), while a dog that
// falls into it lands on the pool's floor unharmed.

#include "actors_fixture.h"

#include "engine/core/resources.h"
#include "game/actors/bee.h"
#include "game/actors/dog.h"

using game::actors::Bee;
using game::actors::Dog;
using game::actors::GAME_STATE;

using namespace actors_test;
using engine::Vec2;

namespace {

struct WaterTest : ActorsTest {
    void SetUp() override {
        ActorsTest::SetUp();
        auto pool = engine::Resources::Load<engine::Prefab>("Items/Water");
        ASSERT_TRUE(pool);
        engine::Instantiate(*pool, {0, 0, 0}, 0, &host->GetTransform());
        // The pool's floor.
        Make(R"({"name": "Floor", "layer": 10, "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]})",
             {0, -0.75f});
    }
};

TEST_F(WaterTest, ABeeFlyingAcrossItDrownsWithTheWaterDeath) {
    // The bee heads for a dog beyond the pool, straight across it.
    engine::GameObject* target = Make(kDogJson, {4, 3});
    target->GetComponent<engine::physics::Rigidbody2D>()->SetBodyType(
        engine::physics::RigidbodyType2D::Static);
    host->dogs.emplace_back(target);
    host->Set(GAME_STATE::PLAY);
    engine::GameObject* bee = Make(kBeeJson, {-2.5f, 0.2f});
    bee->GetComponent<Bee>()->effectDieWaterPrefab = MakePrefab(R"({"name": "Splash"})");
    bee->GetComponent<engine::physics::Rigidbody2D>()->SetVelocity({5, 0});
    engine::Ref<engine::GameObject> alive(bee);
    Run(1);
    EXPECT_FALSE(alive) << "the bee drowned";
    EXPECT_NE(engine::GameObject::Find("Splash"), nullptr) << "with the water death's effect";
    EXPECT_EQ(host->lost, 0);
}

TEST_F(WaterTest, ADogFallingInLandsOnTheFloorUnharmed) {
    engine::GameObject* object = Make(kDogJson, {0, 2});
    Dog* dog = object->GetComponent<Dog>();
    dog->Init(0, false, true);
    host->dogs.emplace_back(object);
    host->Set(GAME_STATE::PLAY);
    Run(2);
    EXPECT_FALSE(dog->IsDead());
    EXPECT_EQ(host->lost, 0);
    EXPECT_LT(object->GetTransform().Position().y, 0.5f) << "it fell into the pool";
    EXPECT_GT(object->GetTransform().Position().y, -0.6f) << "and rests on its floor";
}

} // namespace
