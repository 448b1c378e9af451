#pragma once
// One authored map (chapter): a resource folder under "Levels" and its levels in play order. The map's
// name is its level range, "first-last" (a map holding levels 21 to 40 is named 21-40).

#include "engine/core/fields.h"
#include "game/progression/data_level.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::progression {

/// An authored map record.
class DataMap {
public:
    std::string name;
    std::string folder;
    std::string background;
    std::vector<DataLevel> levels;

    /// The map's name (its level range).
    const std::string& Name() const { return name; }
    /// The sub-folder under "Levels".
    const std::string& Folder() const { return folder; }
    /// The picture template shown in the story list.
    const std::string& Background() const { return background; }
    /// Number of levels.
    int Count() const { return static_cast<int>(levels.size()); }
    /// The level at a 0-based index, or nullptr.
    DataLevel* Item(int index);
    const DataLevel* Item(int index) const;
    /// Sum of the levels' stored stars.
    int Star() const;
    /// 3 × the level count.
    int StarMax() const { return DataLevel::MAX_STAR * Count(); }
    /// The first number of the name, or -1 when the name is not of the form first-last.
    int LevelStart() const;
    /// The second number of the name, or -1 when the name is not of the form first-last.
    int LevelEnd() const;
    /// True once `levelMax`, the furthest unlocked level, reaches LevelStart (false for a malformed name).
    bool IsUnLock(int levelMax) const;
    /// Builds every level's star key.
    void Init();

    /// The two numbers of a "first-last" name; none when it is not of that form.
    static std::optional<std::pair<int, int>> ParseRange(const std::string& name);

    static void DescribeFields(engine::FieldList<DataMap>& f) {
        f("name", &DataMap::name)("folder", &DataMap::folder)("background", &DataMap::background)(
            "levels", &DataMap::levels);
    }
};

} // namespace game::progression
