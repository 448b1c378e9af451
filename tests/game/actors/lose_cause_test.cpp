// What killed the dog reaches the level: each hazard's own object names its cause, and a dog that falls
// out of sight below the screen during play dies of the fall (and only during play).

#include "actors_fixture.h"

#include "engine/render/camera.h"
#include "game/actors/dog.h"
#include "game/actors/lose_cause.h"

using game::actors::Dog;
using game::actors::GAME_STATE;
using game::actors::LoseCause;
using game::actors::LoseCauseName;

using namespace actors_test;

namespace {

struct LoseCauseTest : ActorsTest {
    Dog* NewDog(engine::Vec2 at) {
        engine::GameObject* object = Make(kDogJson, at);
        auto* dog = object->GetComponent<Dog>();
        dog->Init(0, false, false);
        host->dogs.emplace_back(object);
        return dog;
    }
};

TEST_F(LoseCauseTest, EachHazardNamesItsCauseWhenItKillsTheDogInPlay) {
    struct Case {
        const char* source;
        LoseCause cause;
        const char* name;
    };
    const Case cases[] = {
        {R"({"name": "Bee", "components": [{"type": "Bee"}]})", LoseCause::Bees, "bees"},
        {R"({"name": "Magma", "components": [{"type": "ItemMagma"}]})", LoseCause::Magma, "magma"},
        {R"({"name": "Thorns", "components": [{"type": "ItemThornBall"}]})", LoseCause::ThornBall,
         "thornBall"},
        {R"({"name": "Bomb", "components": [{"type": "Bomb"}]})", LoseCause::Bomb, "bomb"},
        {R"({"name": "Hole", "components": [{"type": "ItemBlackHole"}]})", LoseCause::BlackHole, "blackHole"},
        {R"({"name": "Spider", "components": [{"type": "ItemSpiderCollider"}]})", LoseCause::Spider,
         "spider"},
        {R"({"name": "Rock", "components": [{"type": "ItemKill"}]})", LoseCause::Rock, "rock"},
        {R"({"name": "Wall", "components": []})", LoseCause::None, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->Set(GAME_STATE::NONE);
        host->cause = LoseCause::None;
        engine::GameObject* source = Make(c.source, {20, 20});
        Dog* dog = NewDog({0, 0});
        world.Frame();
        host->Set(GAME_STATE::SETUP);
        host->Set(GAME_STATE::PLAY);
        dog->TakeDamage(source, 1);
        EXPECT_EQ(host->cause, c.cause);
        EXPECT_EQ(LoseCauseName(c.cause), c.name);
        EXPECT_EQ(host->GameState(), GAME_STATE::LOSE);
        engine::Destroy(source);
        engine::Destroy(dog->GetGameObject());
        world.Frame();
    }
    EXPECT_EQ(LoseCauseName(LoseCause::Fall), "fall");
}

TEST_F(LoseCauseTest, ADogThatFallsOutOfSightDiesOfTheFallOnlyInPlay) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::render::Camera>();
    camera->orthographicSize = 8;
    Dog* dog = NewDog({0, 0});
    world.Frame();
    host->Set(GAME_STATE::SETUP);
    dog->GetTransform().SetPosition({0, -12, 0}); // out of sight, but the player is still drawing
    world.Frame();
    EXPECT_FALSE(dog->isDead);

    dog->GetTransform().SetPosition({0, -9, 0}); // below the edge, still partly in sight
    host->Set(GAME_STATE::PLAY);
    dog->OnPlay(); // as the level does: a free body from now on
    world.Frame();
    EXPECT_FALSE(dog->isDead);
    EXPECT_EQ(host->GameState(), GAME_STATE::PLAY);

    Run(1.0f); // a free body falls on
    EXPECT_TRUE(dog->isDead);
    EXPECT_EQ(host->cause, LoseCause::Fall);
    EXPECT_EQ(host->lost, 1);
}

} // namespace
