// The data manager's document: it owns the level catalogue and the bee table, and a second copy (every
// scene carries one) leaves the first in charge.

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/collection/register.h"
#include "game/progression/bee_data.h"
#include "game/progression/data_manager.h"
#include "game/progression/register.h"
#include "tests/game/progression/catalogue_fixture.h"

#include <gtest/gtest.h>

using game::progression::BEE_TYPE;
using game::progression::BeeData;
using game::progression::DataLevelController;
using game::progression::DataManager;

namespace {

using game_test::CatalogueFixture;

// Both game modules register their component types before a test loads the manager's document.
struct DataManagerDocument : CatalogueFixture {
    void SetUp() override {
        CatalogueFixture::SetUp();
        game::progression::RegisterComponents();
        game::collection::RegisterComponents(); // the document holds the skin catalogue too
    }
    // Each call puts one more copy of the document into the world, so two calls stand for two
    // scenes that each carry one. It returns null when the prefab does not load, and the tests
    // assert on that before they use the singletons.
    static engine::GameObject* MakeManager() {
        auto prefab = engine::Resources::Load<engine::Prefab>(DataManager::RESOURCE_PATH);
        return prefab ? engine::Instantiate(*prefab) : nullptr;
    }
};

TEST_F(DataManagerDocument, OwnsTheBeeTableThatHivesAskFor) {
    ASSERT_NE(MakeManager(), nullptr);
    DataManager* manager = DataManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->BeeData(), nullptr);
    // These are pointer comparisons: the static accessor must reach the very table the manager
    // owns, not an equal one.
    EXPECT_EQ(BeeData::Instance(), manager->BeeData());
    EXPECT_TRUE(manager->BeeData()->GetBeePrefab(BEE_TYPE::Normal));
    EXPECT_NE(DataLevelController::Instance(), nullptr);
}

TEST_F(DataManagerDocument, ASecondCopyDestroysItselfAndKeepsTheFirstTables) {
    ASSERT_NE(MakeManager(), nullptr);
    DataManager* first = DataManager::Instance();
    BeeData* table = BeeData::Instance();
    DataLevelController* catalogue = DataLevelController::Instance();
    // The 5 marks the first catalogue. A catalogue replaced or loaded again by the second copy
    // would not hold it at the end.
    catalogue->SetLevelMax(5);
    ASSERT_NE(MakeManager(), nullptr);
    // The second copy gets a frame to remove itself before the singletons are compared.
    world.Frame();
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(BeeData::Instance(), table);
    EXPECT_EQ(DataLevelController::Instance(), catalogue);
    EXPECT_EQ(catalogue->LevelMax(), 5);
}

} // namespace
