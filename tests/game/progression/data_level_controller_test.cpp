/*
 * Checks how the level catalogue numbers levels across maps, guards progress and stores stars. A
 * test builds a controller through the fixture, whose Init reads the saved current and furthest
 * levels from the preference store, so values meant to be found at start must be written before it
 * runs. Playing a level is then mimicked by SetLevelCurrent followed by CompleteLevel, which
 * updates stars, may raise the furthest level and may emit a pass record. Store, log and recorded
 * passes are shared by the controllers built within one test.
 */
#include "game/progression/level_log.h"
#include "tests/game/progression/catalogue_fixture.h"
#include "tests/support/level_log_recorder.h"
#include "toolkit/rw_player_prefs.h"

#include <limits>
#include <optional>

using game::progression::DataLevelController;
using game::progression::DataMap;
using game::progression::LevelDifficulty;
using game::progression::LevelLogRecord;
using game::progression::PassLevelStatus;

namespace game_test {
namespace {

using RW::Tools::RWPlayerPrefs;

class Catalogue : public CatalogueFixture {
protected:
    support::LevelLogRecorder levelLog;
    // Bound to the recorder's own vector, so levelLog has to be declared first to be constructed
    // before this reference.
    std::vector<LevelLogRecord>& records = levelLog.records;
};

TEST_F(Catalogue, FirstRunStartsAtLevelOneWithOnlyItUnlocked) {
    DataLevelController& c = MakeCatalogue({20, 20});
    EXPECT_EQ(c.TotalLevel(), 40);
    EXPECT_EQ(c.LevelCurrent(), 1);
    EXPECT_EQ(c.LevelMax(), 1);
    EXPECT_TRUE(c.CheckLevelUnlock(1, 1));
    EXPECT_FALSE(c.CheckLevelUnlock(1, 2));
    EXPECT_FALSE(c.CheckLevelUnlock(2, 1));
    // Maps and positions count from 1 here: the 20 levels of map 1 come first, so map 2, position
    // 1 is 20 + 1 = 21.
    EXPECT_EQ(c.GetIndexLevel(2, 1), 21);
    EXPECT_EQ(DataLevelController::GetPathLevel(21), "Levels/Map2/Level1");
}

TEST_F(Catalogue, NumbersRunAcrossMapsOfUnequalSize) {
    DataLevelController& c = MakeCatalogue({20, 20, 15});
    EXPECT_EQ(c.TotalLevel(), 55);
    struct Case {
        int level, mapIndex, position;
        const char* path;
    };
    // Both edges of each map, then numbers outside 1..55. Index and position count from 0 while
    // the path counts from 1: level 41 follows 20 + 20 levels, giving index 2, position 0 and
    // "Map3/Level1".
    const Case cases[] = {
        {1, 0, 0, "Levels/Map1/Level1"},
        {20, 0, 19, "Levels/Map1/Level20"},
        {21, 1, 0, "Levels/Map2/Level1"},
        {40, 1, 19, "Levels/Map2/Level20"},
        {41, 2, 0, "Levels/Map3/Level1"},
        {55, 2, 14, "Levels/Map3/Level15"},
        {0, -1, -1, ""},
        {56, -1, -1, ""},
        {-3, -1, -1, ""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.GetIndexMapObjectWidthLevel(k.level), k.mapIndex) << k.level;
        EXPECT_EQ(c.GetIndexLevelObjectWidthLevelMap(k.level), k.position) << k.level;
        EXPECT_EQ(DataLevelController::GetPathLevel(k.level), k.path) << k.level;
        EXPECT_EQ(c.GetLevelObject(k.level) != nullptr, k.mapIndex >= 0) << k.level;
        // The way back must give the same number; GetIndexLevel wants one-based arguments, hence
        // the + 1 on both.
        if (k.mapIndex >= 0) {
            EXPECT_EQ(c.GetIndexLevel(k.mapIndex + 1, k.position + 1), k.level);
        }
    }
    EXPECT_EQ(c.GetLevelObject(41), c.GetMapObject(3)->Item(0));
    // Map 3 has 15 levels, so position 16 yields -1 and not the running number 56.
    EXPECT_EQ(c.GetIndexLevel(3, 16), -1);
    EXPECT_EQ(c.GetIndexLevel(4, 1), -1);
    EXPECT_EQ(c.GetIndexLevel(0, 1), -1);
    EXPECT_EQ(c.GetMapObject(0), nullptr);
    EXPECT_EQ(c.GetMapObject(4), nullptr);
}

TEST_F(Catalogue, ALevelIsUnlockedExactlyWhenItsNumberIsAtMostLevelMax) {
    DataLevelController& c = MakeCatalogue({20, 20, 15});
    // 20 and 21 sit on either side of the first map border, where an off-by-one in the numbering
    // would show.
    for (int max : {1, 20, 21, 33, 55}) {
        c.HackLevel(max);
        for (int map = 1; map <= 3; ++map)
            for (int pos = 1; pos <= c.GetMapObject(map)->Count(); ++pos)
                EXPECT_EQ(c.CheckLevelUnlock(map, pos), c.GetIndexLevel(map, pos) <= max)
                    << "max " << max << " map " << map << " pos " << pos;
        EXPECT_EQ(c.GetMapObject(2)->IsUnLock(c.LevelMax()), max >= 21);
    }
    // The loop left LevelMax at 55, so these are refused for their map or position, not for lack
    // of progress. Position 56 does not spill over from map 1 into later maps.
    EXPECT_FALSE(c.CheckLevelUnlock(0, 1));
    EXPECT_FALSE(c.CheckLevelUnlock(4, 1));
    EXPECT_FALSE(c.CheckLevelUnlock(1, 0));
    EXPECT_FALSE(c.CheckLevelUnlock(1, 56));
}

TEST_F(Catalogue, ShrunkCatalogueIsRepairedAndEveryStartResumesAtLevelMax) {
    // Written before the catalogue exists because Init reads them. The furthest level 80 is cut to
    // the 60 available, and the current level becomes 60 too, whatever was stored for it.
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_CURRENT, 7);
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_MAX, 80);
    DataLevelController& c = MakeCatalogue({20, 20, 20});
    EXPECT_EQ(c.LevelMax(), 60);
    EXPECT_EQ(c.LevelCurrent(), 60);

    // With a furthest level inside the range nothing is cut, yet the stored current level 3 still
    // gives way to 10.
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_CURRENT, 3);
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_MAX, 10);
    c.Init();
    EXPECT_EQ(c.LevelCurrent(), 10);
    EXPECT_EQ(c.TotalLevel(), 60) << "Init again recounts rather than adds";
}

TEST_F(Catalogue, EmptyCatalogueKeepsBothNumbersAtZero) {
    DataLevelController& c = MakeCatalogue(std::vector<int>{});
    EXPECT_EQ(c.LevelCurrent(), 0);
    EXPECT_EQ(c.LevelMax(), 0);
    EXPECT_EQ(DataLevelController::GetPathLevel(1), "");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
}

TEST_F(Catalogue, AnEmptyCatalogueLeavesTheStoredProgressForTheNextStart) {
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_CURRENT, 5);
    RWPlayerPrefs::SetInt(DataLevelController::KEY_LEVEL_MAX, 6);
    // The zeros stay in memory only. If Init wrote them to the store, one start without maps would
    // erase the player's progress and the second controller could not resume at 6.
    DataLevelController& empty = MakeCatalogue(std::vector<int>{});
    EXPECT_EQ(empty.LevelMax(), 0);
    EXPECT_EQ(RWPlayerPrefs::GetInt(DataLevelController::KEY_LEVEL_MAX), 6);
    DataLevelController& full = MakeCatalogue({20, 20});
    EXPECT_EQ(full.LevelMax(), 6);
    EXPECT_EQ(full.LevelCurrent(), 6);
}

TEST_F(Catalogue, StoredStarsOutsideZeroToThreeReadAsTheNearestWithOneLine) {
    const std::pair<std::int32_t, int> cases[] = {
        {-5, 0}, {0, 0}, {3, 3}, {4, 3}, {1000000, 3}, {std::numeric_limits<std::int32_t>::max(), 3}};
    for (const auto& [stored, expected] : cases) {
        RWPlayerPrefs::SetInt("Brizzolan/.Map[1-20].Level[1].Star", stored);
        // The log is not cleared between cases, so each case counts only the warnings added after
        // this point.
        std::size_t warnings = engine::Log::Count(engine::LogLevel::Warning);
        DataLevelController& c = MakeCatalogue({20});
        EXPECT_EQ(c.GetLevelObject(1)->Star(), expected) << stored;
        EXPECT_EQ(c.Star(), expected) << stored;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) - warnings, stored == expected ? 0u : 1u)
            << stored;
    }
}

TEST_F(Catalogue, CompleteLevelKeepsTheBestAndUnlocksOnlyFromTheFurthestLevel) {
    DataLevelController& c = MakeCatalogue({20, 20, 20});
    c.HackLevel(10);
    // A replay below the furthest level: 2 stars do not replace the 3 already held, level 11 stays
    // locked and no pass is recorded.
    ASSERT_EQ(c.SetLevelCurrent(3), 3);
    c.GetLevelObject(3)->SetStar(3);
    c.CompleteLevel(2, 4.0f);
    EXPECT_EQ(c.GetLevelObject(3)->Star(), 3);
    EXPECT_EQ(c.LevelMax(), 10);
    EXPECT_TRUE(records.empty());

    ASSERT_EQ(c.SetLevelCurrent(10), 10);
    c.GetLevelObject(10)->SetStar(1);
    // Now the current level is the furthest one, so the win raises 1 star to 2, opens level 11 and
    // records a pass. The duration 12.5 becomes 12, the even neighbour.
    c.CompleteLevel(2, 12.5f);
    EXPECT_EQ(c.GetLevelObject(10)->Star(), 2);
    EXPECT_EQ(c.LevelMax(), 11);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, 10);
    EXPECT_EQ(records[0].duration, 12);
    EXPECT_EQ(records[0].status, PassLevelStatus::Pass);
    EXPECT_EQ(records[0].difficulty, LevelDifficulty::Easy);
    EXPECT_EQ(records[0].where, "storymode");

    c.SetLevelCurrent(11);
    c.CompleteLevel(5, 0);
    EXPECT_EQ(c.GetLevelObject(11)->Star(), 3) << "stars are clamped to 3";
    // Levels 3, 10 and 11 contribute 3, 2 and 3 stars; the maximum is 60 levels times 3.
    EXPECT_EQ(c.Star(), 3 + 2 + 3);
    EXPECT_EQ(c.StarMax(), 180);
}

TEST_F(Catalogue, PassRecordDurationRoundsHalvesToEven) {
    DataLevelController& c = MakeCatalogue(std::vector<int>{20});
    // Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; other values go to
    // the nearest whole number.
    const std::pair<float, int> cases[] = {{2.5f, 2},  {3.5f, 4},   {0.5f, 0},
                                           {1.49f, 1}, {9.51f, 10}, {-0.02f, 0}};
    for (auto [time, expected] : cases) {
        c.CompleteLevel(1, time);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().duration, expected) << time;
        // Moves on to the level just unlocked, since only a win on the furthest level adds a
        // record. Without this step the next case would compare against the previous record.
        c.SetLevelCurrent(c.LevelMax());
    }
}

TEST_F(Catalogue, TheLastLevelUnlocksNothingAndNextLevelStaysOnIt) {
    DataLevelController& c = MakeCatalogue(std::vector<int>{3});
    c.HackLevel(3);
    c.SetLevelCurrent(3);
    EXPECT_TRUE(c.IsMaxLevel());
    // The stars are kept, but with no level 4 to open, LevelMax stays at 3 and no pass is
    // recorded, even though this is the furthest level.
    c.CompleteLevel(2, 5);
    EXPECT_EQ(c.LevelMax(), 3);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(c.GetLevelObject(3)->Star(), 2);
    c.NextLevel();
    EXPECT_EQ(c.LevelCurrent(), 3);
}

TEST_F(Catalogue, SetLevelCurrentRefusesLockedAndOutOfRangeLevels) {
    DataLevelController& c = MakeCatalogue(std::vector<int>{20});
    c.HackLevel(5);
    struct Case {
        int asked, result;
    };
    // 6 exists but is locked, 21 lies past the end; the refused requests answer 1, while 5 and 2
    // are within the unlocked range and are taken.
    for (Case k : {Case{6, 1}, Case{0, 1}, Case{-1, 1}, Case{21, 1}, Case{5, 5}, Case{2, 2}})
        EXPECT_EQ(c.SetLevelCurrent(k.asked), k.result) << k.asked;
    // HackLevel clamps to 1..20 here, whereas SetLevelMax lets the value drop to 0.
    c.HackLevel(0);
    EXPECT_EQ(c.LevelMax(), 1);
    c.HackLevel(1000);
    EXPECT_EQ(c.LevelMax(), 20);
    c.SetLevelMax(-4);
    EXPECT_EQ(c.LevelMax(), 0);
}

TEST_F(Catalogue, StarKeysJoinThePrefixMapAndLevelNames) {
    DataLevelController& c = MakeCatalogue({20, 20});
    // The key holds the level's name within its map, "1", not its running number 21. Renaming a
    // map or level therefore changes the key, and stars saved under the old one are no longer
    // found.
    EXPECT_EQ(c.GetLevelObject(21)->keyStar, "Brizzolan/.Map[21-40].Level[1].Star");
    c.GetLevelObject(21)->SetStar(2);
    EXPECT_EQ(RWPlayerPrefs::GetInt("Brizzolan/.Map[21-40].Level[1].Star"), 2);
    EXPECT_EQ(c.GetMapObject(2)->Star(), 2);
    EXPECT_EQ(c.GetMapObject(2)->LevelStart(), 21);
    EXPECT_EQ(c.GetMapObject(2)->LevelEnd(), 40);
}

TEST_F(Catalogue, MalformedMapNameIsReportedByNameAndTheGameStillStarts) {
    std::vector<DataMap> maps = Maps({5, 5});
    maps[1].name = "Forest";
    // Echo is off only while the expected complaint is logged; the line is still kept for Tail
    // below.
    engine::Log::SetEcho(false);
    DataLevelController& c = MakeCatalogueOf(maps);
    engine::Log::SetEcho(true);
    // Levels are counted from the map's contents, so the unreadable name costs none of them. It
    // only leaves the map without a start, -1, and locked.
    EXPECT_EQ(c.TotalLevel(), 10);
    EXPECT_EQ(c.GetMapObject(2)->LevelStart(), -1);
    EXPECT_FALSE(c.GetMapObject(2)->IsUnLock(c.LevelMax()));
    auto lines = engine::Log::Tail(5);
    bool named = false;
    for (const auto& line : lines)
        named = named || line.find("'Forest'") != std::string::npos;
    EXPECT_TRUE(named);
    // A range needs two numbers around a single dash, with nothing before them, not even a space.
    for (const char* bad : {"", "12", "-3", "3-", "a-b", "1-2-3", " 1-2"})
        EXPECT_FALSE(DataMap::ParseRange(bad).has_value()) << bad;
}

} // namespace
} // namespace game_test
