#pragma once
// DataLevelController: the level catalogue and the keeper of level progress.
//
// Levels of all maps carry one running number, 1-based, with the maps laid end to end in array order.
// Two numbers are stored: "Brizzolan/LevelCurrent" (the level to play) and "Brizzolan/LevelMax" (the
// furthest unlocked level; a level is unlocked exactly when its number is at most LevelMax). Each level's
// best stars are stored under its own key (DataLevel). Init, run once by the data manager, numbers the
// levels and repairs the stored numbers into 1 <= LevelCurrent <= LevelMax <= the level count: a first
// run starts at level 1, a catalogue that shrank clamps LevelMax, a damaged pair keeps the furthest level
// reached, and every start resumes at LevelMax.
//
// The API mixes three conventions, each named at its operation: running numbers (1-based), map ids
// (1-based) with positions inside a map (1-based), and 0-based indices.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "game/progression/data_map.h"

#include <string>
#include <vector>

namespace game::progression {

/// The level catalogue and progress store.
class DataLevelController : public engine::Component {
public:
    static inline const std::string KEY = "Brizzolan/";
    static inline const std::string KEY_LEVEL_CURRENT = "Brizzolan/LevelCurrent";
    static inline const std::string KEY_LEVEL_MAX = "Brizzolan/LevelMax";
    static inline const std::string RESOURCE_FOLDER_LEVEL = "Levels";
    static inline const std::string FORMAT_PATH_LEVEL = "{0}/{1}/{2}";

    std::vector<DataMap> maps;

    /// The initialised controller, or nullptr.
    static DataLevelController* Instance() { return instance.Get(); }
    /// Number of maps.
    int Count() const { return static_cast<int>(maps.size()); }
    /// The map at a 0-based index, or nullptr.
    DataMap* Item(int index);
    /// Number of levels over all maps (computed by Init).
    int TotalLevel() const { return totalLevel; }
    /// The stored level to play.
    int LevelCurrent() const;
    /// Stores the level to play as given.
    void SetLevelCurrentValue(int value);
    /// The stored furthest unlocked level.
    int LevelMax() const;
    /// Stores the furthest unlocked level (never below 0).
    void SetLevelMax(int value);
    /// True when the current level is the last one.
    bool IsMaxLevel() const { return LevelCurrent() >= totalLevel; }
    /// The player's star total over every level.
    int Star() const;
    /// 3 × the number of levels.
    int StarMax() const { return DataLevel::MAX_STAR * totalLevel; }

    /// Numbers the levels, builds the star keys and repairs the stored numbers.
    void Init();
    /// Forgets the initialised instance.
    void SetDestroy();
    /// Selects an unlocked level to play; returns the level that is current afterwards.
    int SetLevelCurrent(int level);
    /// Unlocks up to `level` and makes it current; false (nothing stored) when the catalogue has no such
    /// level.
    bool UnlockUpTo(int level);
    /// Moves to the following level (the last level stays the last); the level current afterwards.
    int NextLevel();
    /// Records a finished current level: keeps the best stars and unlocks the next level when this was
    /// the furthest one.
    void CompleteLevel(int star, float timeLevel);
    /// Whether position `level` (1-based) of map id `map` (1-based) is unlocked.
    bool CheckLevelUnlock(int map, int level) const;
    /// "Levels/<folder>/<prefab>" of running level `level`, or "" (also when no catalogue exists).
    static std::string GetPathLevel(int level);
    /// The map with 1-based id, or nullptr.
    DataMap* GetMapObject(int idMap);
    /// The map holding running level `level`, or nullptr.
    DataMap* GetMapObjectWidthLevel(int level);
    /// 0-based index of the map holding running level `level`, or -1.
    int GetIndexMapObjectWidthLevel(int level) const;
    /// 0-based position inside its map of running level `levelMap`, or -1.
    int GetIndexLevelObjectWidthLevelMap(int levelMap) const;
    /// Running number of position `levelMap` (1-based) of map id `idMap` (1-based), or -1.
    int GetIndexLevel(int idMap, int levelMap) const;
    /// The level with running number `level`, or nullptr.
    DataLevel* GetLevelObject(int level);
    /// Developer operation: sets the furthest unlocked level, clamped to 1..TotalLevel.
    void HackLevel(int level);

    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<DataLevelController>& f) {
        f("maps", &DataLevelController::maps);
    }

private:
    /// The running number of the last level with stored stars (0 when none has any).
    int LastLevelWithStars() const;
    /// Map index and position of a running number; false when out of range.
    bool Locate(int level, int& mapIndex, int& position) const;

    static inline engine::Ref<DataLevelController> instance;
    int totalLevel = 0;
    bool catalogueEmpty = false; // Init found no level: both numbers read 0 and the stored ones are kept
};

} // namespace game::progression
