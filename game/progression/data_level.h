#pragma once
// One authored level of a map: its name inside the map, the template to load, how the play screen offers
// its hint, and its best star result, stored under "Brizzolan/.Map[<map name>].Level[<level name>].Star".
// The early levels that teach the hint mark it in the catalogue: "hintFree" grants it without an
// advertisement and "showHintTUT" shows its pointing hand at once.

#include "engine/core/fields.h"

#include <string>

namespace game::progression {

/// An authored level record.
class DataLevel {
public:
    static inline const std::string FORMAT_KEY_STAR = "{0}.Map[{1}].Level[{2}].Star";
    static constexpr int MIN_STAR = 0;
    static constexpr int MAX_STAR = 3;

    std::string name;
    std::string prefab;
    std::string levelItemPrefab;
    bool hintFree = false;
    bool showHintTUT = false;
    std::string keyStar; // built by Init

    /// The level's name within its map.
    const std::string& Name() const { return name; }
    /// The template file name inside the map's folder.
    const std::string& Prefab() const { return prefab; }
    /// The picture template shown for the level in the level list.
    const std::string& LevelItemPrefab() const { return levelItemPrefab; }
    /// True when the hint is granted without an advertisement.
    bool HintFree() const { return hintFree; }
    /// True when the hint button shows its pointing hand at once.
    bool ShowHintTUT() const { return showHintTUT; }
    /// The stored best stars (0 when missing).
    int Star() const;
    /// Stores stars clamped to 0..3.
    void SetStar(int star);
    /// Builds the star key from the name of the map holding the level.
    void Init(const std::string& mapName);
    /// Keeps the better of `star` and the stored result.
    void CompleteLevel(int star);

    static void DescribeFields(engine::FieldList<DataLevel>& f) {
        f("name", &DataLevel::name)("prefab", &DataLevel::prefab)("levelItemPrefab",
                                                                  &DataLevel::levelItemPrefab)(
            "hintFree", &DataLevel::hintFree)("showHintTUT", &DataLevel::showHintTUT);
    }
};

} // namespace game::progression
