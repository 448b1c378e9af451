#pragma once
// The shipped levels, read from the level catalogue the game plays ("Data/DataManager": its
// DataLevelController's maps, in order). Every test that walks the levels takes them from here, so a level
// added to the catalogue is replayed, drawn and run from the outside without touching a test.

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace support {

/// One level of the catalogue.
struct ShippedLevel {
    int number = 0;     ///< 1-based, counted across the maps: what --level and the store use
    int map = 0;        ///< 1-based map index
    std::string folder; ///< the map's folder under "Levels/"
    std::string prefab; ///< the level's document name in that folder

    /// "Levels/<folder>/<prefab>", the resource path of the level document.
    std::string Path() const { return "Levels/" + folder + "/" + prefab; }
};

/// The catalogue document as shipped.
inline std::string CatalogueFile() {
    return std::string(INK_SOURCE_DIR) + "/assets/Data/DataManager.json";
}

/// The level's document as shipped.
inline std::string ShippedLevelFile(const ShippedLevel& level) {
    return std::string(INK_SOURCE_DIR) + "/assets/" + level.Path() + ".json";
}

/// Every level of the shipped catalogue in play order; empty when the document cannot be read.
inline const std::vector<ShippedLevel>& ShippedLevels() {
    static const std::vector<ShippedLevel> levels = [] {
        std::vector<ShippedLevel> list;
        std::ifstream in(CatalogueFile());
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (!document.is_object()) return list;
        for (const nlohmann::json& component : document.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "DataLevelController") continue;
            int map = 0;
            for (const nlohmann::json& m : component.value("maps", nlohmann::json::array())) {
                ++map;
                for (const nlohmann::json& level : m.value("levels", nlohmann::json::array()))
                    list.push_back({static_cast<int>(list.size()) + 1, map, m.value("folder", ""),
                                    level.value("prefab", "")});
            }
        }
        return list;
    }();
    return levels;
}

/// "Map1_Level6": the level in a test's name (letters, digits and underscores only).
inline std::string TestName(const ShippedLevel& level) {
    std::string name = level.folder + "_" + level.prefab;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

/// Names a parameterised test's cases by level:
/// `INSTANTIATE_TEST_SUITE_P(Shipped, Suite, ::testing::ValuesIn(ShippedLevels()), LevelNamer{})`.
struct LevelNamer {
    template <class ParamInfo> std::string operator()(const ParamInfo& info) const {
        return TestName(info.param);
    }
};

/// How a failing test prints its level.
inline void PrintTo(const ShippedLevel& level, std::ostream* out) {
    *out << "level " << level.number << " (" << level.Path() << ")";
}

} // namespace support
