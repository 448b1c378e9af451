#include "game/progression/data_level_controller.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/progression/level_log.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/text_format.h"

#include <algorithm>

namespace game::progression {

using RW::Tools::RWPlayerPrefs;

// The pointer leads into the maps vector and is valid only while that vector is not changed.
DataMap* DataLevelController::Item(int index) {
    return index >= 0 && index < Count() ? &maps[static_cast<std::size_t>(index)] : nullptr;
}

int DataLevelController::LevelCurrent() const {
    return catalogueEmpty ? 0 : RWPlayerPrefs::GetInt(KEY_LEVEL_CURRENT, 0);
}

void DataLevelController::SetLevelCurrentValue(int value) {
    RWPlayerPrefs::SetInt(KEY_LEVEL_CURRENT, value);
}

int DataLevelController::LevelMax() const {
    return catalogueEmpty ? 0 : RWPlayerPrefs::GetInt(KEY_LEVEL_MAX, 0);
}

void DataLevelController::SetLevelMax(int value) {
    RWPlayerPrefs::SetInt(KEY_LEVEL_MAX, std::max(value, 0));
}

int DataLevelController::Star() const {
    int sum = 0;
    for (const DataMap& map : maps)
        sum += map.Star();
    return sum;
}

void DataLevelController::Init() {
    instance = engine::Ref<DataLevelController>(this);
    totalLevel = 0;
    for (DataMap& map : maps) {
        // An authoring slip in a map name must not stop the game; the map still plays, only its range
        // (story list, unlock badge) cannot be read.
        if (!DataMap::ParseRange(map.Name()))
            engine::Log::Error("level catalogue: map name '", map.Name(), "' is not of the form first-last");
        map.Init();
        totalLevel += map.Count();
    }
    catalogueEmpty = totalLevel == 0;
    if (catalogueEmpty) {
        // Both numbers read 0, but a catalogue that failed to load must not write over the player's
        // progress: the stored numbers wait for the next start with levels.
        engine::Log::Warning("Empty level in game");
        return;
    }
    // The stored numbers are repaired into 1 <= LevelCurrent <= LevelMax <= totalLevel. A damaged pair
    // (LevelMax lost while LevelCurrent survived, or the reverse) keeps the furthest level the player is
    // known to have reached: either number, or the last level with stars.
    int furthest = std::max({LevelMax(), LevelCurrent(), LastLevelWithStars()});
    if (furthest <= 0) {
        SetLevelCurrentValue(1);
        SetLevelMax(1);
        return;
    }
    SetLevelMax(std::clamp(furthest, 1, totalLevel));
    engine::Log::Info("level cur: ", LevelCurrent(), "/ level max: ", LevelMax());
    SetLevelCurrentValue(LevelMax());
}

// Gaps do not stop the search: stars on levels 1, 2 and 5 give 5.
int DataLevelController::LastLevelWithStars() const {
    int level = 0, last = 0;
    for (const DataMap& map : maps)
        for (int i = 0; i < map.Count(); ++i) {
            ++level;
            if (map.Item(i)->Star() > 0) last = level;
        }
    return last;
}

void DataLevelController::SetDestroy() {
    instance.Reset();
}

// Only the registered controller clears the registration, whereas SetDestroy clears it whoever
// holds it.
void DataLevelController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

int DataLevelController::SetLevelCurrent(int level) {
    // A refused number changes nothing, so the caller can tell by comparing the returned level
    // with the one it asked for.
    if (level <= 0 || level > totalLevel || level > LevelMax()) return LevelCurrent();
    SetLevelCurrentValue(level);
    return level;
}

bool DataLevelController::UnlockUpTo(int level) {
    if (level < 1 || level > totalLevel) return false;
    if (LevelMax() < level) SetLevelMax(level);
    return SetLevelCurrent(level) == level;
}

int DataLevelController::NextLevel() {
    if (totalLevel > 0) SetLevelCurrentValue(std::clamp(LevelCurrent() + 1, 1, totalLevel));
    return LevelCurrent();
}

void DataLevelController::CompleteLevel(int star, float timeLevel) {
    int current = LevelCurrent();
    if (DataLevel* level = GetLevelObject(current)) level->CompleteLevel(star);
    int max = LevelMax();
    // Only the first pass of the furthest level is logged and unlocks the next. Replaying level 3
    // with LevelMax 9 can improve its stars and nothing else, and the last level has nothing to
    // unlock.
    if (current == max && max < totalLevel) {
        LevelLog::LogLevel(current, LevelDifficulty::Easy, engine::Mathf::RoundToInt(timeLevel),
                           PassLevelStatus::Pass, "storymode");
        SetLevelMax(max + 1);
    }
}

bool DataLevelController::CheckLevelUnlock(int map, int level) const {
    if (map < 1 || level < 1 || map > Count() || level > totalLevel) return false;
    int max = LevelMax();
    // For maps of 10 and 20 levels and LevelMax 15 this is map 2, where 15 has index 4: positions
    // 1 to 5 are open and 6 is locked. A LevelMax of 0 gives map 0, so everything is locked.
    int mapOfMax = GetIndexMapObjectWidthLevel(max) + 1;
    if (map > mapOfMax) return false;
    if (map < mapOfMax) return true;
    return level - 1 <= GetIndexLevelObjectWidthLevelMap(max);
}

std::string DataLevelController::GetPathLevel(int level) {
    DataLevelController* controller = Instance();
    if (!controller) return "";
    DataMap* map = controller->GetMapObjectWidthLevel(level);
    DataLevel* data = controller->GetLevelObject(level);
    if (!map || !data) return "";
    return RW::Utilities::CompositeFormat(FORMAT_PATH_LEVEL,
                                          {RESOURCE_FOLDER_LEVEL, map->Folder(), data->Prefab()});
}

DataMap* DataLevelController::GetMapObject(int idMap) {
    return Item(idMap - 1);
}

// Walks the maps and takes each one's count off the 0-based rest. With maps of 10 and 20 levels,
// level 15 starts as 14, leaves 4 after the first map and ends at map index 1, position 4. Empty
// maps are passed over, and on failure the outputs are left as they were.
bool DataLevelController::Locate(int level, int& mapIndex, int& position) const {
    if (level < 1 || level > totalLevel) return false;
    int rest = level - 1;
    for (int m = 0; m < Count(); ++m) {
        int count = maps[static_cast<std::size_t>(m)].Count();
        if (rest < count) {
            mapIndex = m;
            position = rest;
            return true;
        }
        rest -= count;
    }
    return false;
}

DataMap* DataLevelController::GetMapObjectWidthLevel(int level) {
    int m = 0, p = 0;
    return Locate(level, m, p) ? Item(m) : nullptr;
}

int DataLevelController::GetIndexMapObjectWidthLevel(int level) const {
    int m = 0, p = 0;
    return Locate(level, m, p) ? m : -1;
}

int DataLevelController::GetIndexLevelObjectWidthLevelMap(int levelMap) const {
    int m = 0, p = 0;
    return Locate(levelMap, m, p) ? p : -1;
}

// The reverse of Locate, with 1-based input: map 2, position 5 after a map of 10 levels gives 10 +
// 5 = 15.
int DataLevelController::GetIndexLevel(int idMap, int levelMap) const {
    if (idMap < 1 || idMap > Count()) return -1;
    if (levelMap < 1 || levelMap > maps[static_cast<std::size_t>(idMap - 1)].Count()) return -1;
    int sum = 0;
    for (int m = 0; m < idMap - 1; ++m)
        sum += maps[static_cast<std::size_t>(m)].Count();
    return sum + levelMap;
}

DataLevel* DataLevelController::GetLevelObject(int level) {
    int m = 0, p = 0;
    return Locate(level, m, p) ? maps[static_cast<std::size_t>(m)].Item(p) : nullptr;
}

void DataLevelController::HackLevel(int level) {
    // The inner max keeps the upper bound at 1 or more in an empty catalogue, since std::clamp
    // requires the bounds to be in order. LevelCurrent is not touched.
    SetLevelMax(std::clamp(level, 1, std::max(totalLevel, 1)));
}

} // namespace game::progression
