// The checker's hazards are the types the game registers as hazards: a new hazard is judged as soon as
// it is registered as one, and nothing else counts.

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "tests/support/asset_root.h"
#include "tools/levels/level_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PlantedSpikes : engine::Component {};
struct PlantedAcid : engine::Component {};
struct PlantedFlower : engine::Component {};

// Before any planted type is registered: the actors' hazards, in the order the checker's table lists them.
TEST(HazardTypes, AreTheActorsRegisteredAsHazardsInTheirOrder) {
    EXPECT_EQ(
        levels::HazardTypes(),
        (std::vector<std::string>{"ItemBox", "ItemSeesaw", "ItemWater", "ItemNotDraw", "ItemBlackHole",
                                  "ItemMagma", "ItemThornBall", "Bomb", "FanItem", "ItemSpider", "ItemIce"}));
}

TEST(HazardTypes, ATypeRegisteredAsAHazardIsJudgedInALevelAndItsPrefabs) {
    const std::vector<std::string> before = levels::HazardTypes();
    engine::Registry::Register<PlantedSpikes>("PlantedSpikes", {.hazard = true});
    engine::Registry::Register<PlantedAcid>("PlantedAcid", {.hazard = true});
    engine::Registry::Register<PlantedFlower>("PlantedFlower");
    engine::Registry::Register<PlantedSpikes>("PlantedSpikes", {.hazard = true}); // keeps its place

    std::vector<std::string> expected = before;
    expected.insert(expected.end(), {"PlantedSpikes", "PlantedAcid"}); // registration order, not sorted
    EXPECT_EQ(levels::HazardTypes(), expected);

    support::AssetRoot root;
    root.Write("Items/Acid.json", R"({"name": "Acid", "components": [{"type": "PlantedAcid"}]})");
    root.Write("Levels/Planted/Level1.json", R"({"name": "Level1", "children": [
        {"name": "Spikes", "components": [{"type": "PlantedSpikes"}]},
        {"name": "Flower", "components": [{"type": "PlantedFlower"}]},
        {"name": "Ice", "components": [{"type": "ItemIce"}]},
        {"prefab": "Items/Acid"}]})");
    std::string error;
    auto level = levels::LevelDocument::Load("Levels/Planted/Level1", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->Hazards(), (std::set<std::string>{"ItemIce", "PlantedAcid", "PlantedSpikes"}));
}

} // namespace
