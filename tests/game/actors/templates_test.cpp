#include "actors_fixture.h"

#include "game/actors/bee.h"
#include "game/actors/beehive.h"
#include "game/actors/dog.h"
#include "game/progression/bee_data.h"

#include <filesystem>

using namespace actors_test;

namespace {

struct TemplateTest : ActorsTest {};

TEST_F(TemplateTest, EveryActorTemplateLoadsWithoutErrors) {
    int checked = 0;
    for (const char* folder : {"Bees", "Hives", "Dogs", "Items", "Effects", "Hints"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(INK_SOURCE_DIR "/assets/") + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string path = std::string(folder) + "/" + entry.path().stem().string();
            std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
            auto prefab = engine::Resources::Load<engine::Prefab>(path);
            ASSERT_TRUE(prefab) << path;
            engine::GameObject* made = engine::Instantiate(*prefab);
            EXPECT_NE(made, nullptr) << path;
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors) << path;
            if (made) engine::Destroy(made);
            world.Frame();
            ++checked;
        }
    EXPECT_GE(checked, 25);
}

TEST_F(TemplateTest, TheSharedBeeTableNamesTheBeeTemplate) {
    BeeData* table = BeeData::Instance();
    ASSERT_NE(table, nullptr);
    auto prefab = table->GetBeePrefab(BEE_TYPE::Normal);
    ASSERT_TRUE(prefab);
    engine::GameObject* bee = engine::Instantiate(*prefab);
    EXPECT_NE(bee->GetComponent<Bee>(), nullptr);
    EXPECT_NE(bee->GetComponent<Bee>()->sprite.Get(), nullptr);
}

TEST_F(TemplateTest, EverySkinsDogPlaysItsIdleOnTheRig) {
    for (const char* skin : {"corgi", "dalmatian", "pug", "husky", "poodle", "choco", "golden"}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Dogs/") + skin);
        ASSERT_TRUE(prefab) << skin;
        engine::GameObject* object = engine::Instantiate(*prefab);
        auto* dog = object->GetComponent<Dog>();
        ASSERT_NE(dog, nullptr);
        dog->Init(1, true, false);
        EXPECT_EQ(dog->myAnim->CurrentAnimation(), "idle_1") << skin;
        EXPECT_TRUE(object->CompareTag("Dog"));
        engine::Destroy(object);
        world.Frame();
    }
}

// The dog's hit area is its whole picture: a shipped bee that flies into the head, from above or from
// either side, stings it; one that passes just over the ears does not.
TEST_F(TemplateTest, ABeeThatTouchesTheDogsHeadStingsIt) {
    auto bee = engine::Resources::Load<engine::Prefab>("Bees/Bee");
    ASSERT_TRUE(bee);
    struct Case {
        const char* what;
        engine::Vec2 from, velocity;
        bool stings;
    } cases[] = {
        {"onto the ears from above", {0.3f, 2.2f}, {0, -3}, true},
        {"into the head from the left", {-1.8f, 0.9f}, {3, 0}, true},
        {"into the head from the right", {1.8f, 0.8f}, {-3, 0}, true},
        {"just over the ears", {-2.2f, 1.75f}, {3, 0}, false},
    };
    host->Set(GAME_STATE::PLAY);
    for (const char* skin : {"corgi", "dalmatian", "pug", "husky", "poodle", "choco", "golden"})
        for (const Case& c : cases) {
            auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Dogs/") + skin);
            ASSERT_TRUE(prefab) << skin;
            engine::GameObject* object = engine::Instantiate(*prefab, {}, 0, &host->GetTransform());
            auto* dog = object->GetComponent<Dog>();
            dog->Init(0, false, false); // held in place, as while the player draws
            host->dogs = {engine::Ref<engine::GameObject>(object)};
            engine::GameObject* flier =
                engine::Instantiate(*bee, engine::Vec3(c.from.x, c.from.y, 0), 0, &host->GetTransform());
            flier->GetComponent<Bee>()->FlyToTarget(c.velocity, c.velocity.x < 0, false, {});
            Run(0.9f); // within the launch flight: the bee flies straight
            EXPECT_EQ(dog->isDead, c.stings) << skin << ": a bee " << c.what;
            engine::Destroy(flier);
            engine::Destroy(object);
            world.Frame();
        }
}

} // namespace
