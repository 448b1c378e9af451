#include "actors_fixture.h"

#include "game/actors/bee.h"
#include "game/actors/bee_data.h"
#include "game/actors/beehive.h"
#include "game/actors/dog.h"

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

} // namespace
