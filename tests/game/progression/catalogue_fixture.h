#pragma once
// A world with a store of its own and a catalogue of maps with the given level counts
// (map i is named by its range, folder "Map<i+1>", level j named "<j+1>", template "Level<j+1>").

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/progression/data_level_controller.h"
#include "tests/support/scoped_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_test {

class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::Clear(); }

    /// Maps with these level counts, not yet initialised.
    static std::vector<game::progression::DataMap> Maps(const std::vector<int>& counts) {
        std::vector<game::progression::DataMap> maps;
        int first = 1;
        for (std::size_t m = 0; m < counts.size(); ++m) {
            game::progression::DataMap map;
            map.name = std::to_string(first) + "-" + std::to_string(first + counts[m] - 1);
            map.folder = "Map" + std::to_string(m + 1);
            for (int j = 0; j < counts[m]; ++j) {
                game::progression::DataLevel level;
                level.name = std::to_string(j + 1);
                level.prefab = "Level" + std::to_string(j + 1);
                map.levels.push_back(level);
            }
            first += counts[m];
            maps.push_back(map);
        }
        return maps;
    }

    /// A controller with maps of these sizes, initialised.
    game::progression::DataLevelController& MakeCatalogue(const std::vector<int>& counts) {
        return MakeCatalogueOf(Maps(counts));
    }

    game::progression::DataLevelController& MakeCatalogueOf(std::vector<game::progression::DataMap> maps) {
        auto* object = engine::GameObject::Create("Data");
        auto* controller = object->AddComponent<game::progression::DataLevelController>();
        controller->maps = std::move(maps);
        controller->Init();
        return *controller;
    }

    support::ScopedStore store;
    engine::World world;
};

} // namespace game_test
