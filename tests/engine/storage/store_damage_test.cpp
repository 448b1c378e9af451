/*
 * Damages a store's SQLite file in several ways and checks what opening it again saves. Each case
 * builds a file and spoils it; the shared test then opens the store, counts the recovered entries,
 * and compares the file moved aside with the bytes from before the opening. Cases marked
 * progressKept must give back the whole save, while the others need only open cleanly and return
 * no altered value. A last reopening shows that the replacement file works.
 */
#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace engine {
namespace {

using support::TempDir;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// 400 values of 40 characters are 16000 bytes before any keys or overhead, more than the three
// pages of 4096 that one case needs. The values are all alike, so a recovered one can be checked
// without knowing which key survived.
void MakeStoreWithManyKeys(const std::filesystem::path& path) {
    Store store = Store::Open(path);
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(40, 'x'));
    ASSERT_TRUE(store.Flush());
}

// A player's save well into the game: the progress keys and one star per level.
constexpr int kLevels = 60;
void MakeSave(const std::filesystem::path& path) {
    Store store = Store::Open(path);
    store.SetInt("Brizzolan/LevelMax", 42);
    store.SetInt("Brizzolan/LevelCurrent", 41);
    for (int level = 1; level <= kLevels; ++level)
        store.SetInt("Brizzolan/1.Map[1].Level[" + std::to_string(level) + "].Star", level % 4);
    ASSERT_TRUE(store.Flush());
}
// 60 stars and the two level keys, 62 entries in all.
constexpr std::size_t kSaveEntries = kLevels + 2;

void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The number of the page that roots the key index, 1-based.
int IndexRootPage(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    int page = 0;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE type = 'index'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return page;
}

// The cases below aim at whole pages by this size, so it has to match the page size of the files
// the store creates.
constexpr std::size_t kPage = 4096;

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    bool progressKept; // every entry of the save can still be read
};

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

std::string SalvageMessage(std::size_t recovered, std::size_t of) {
    return "Your save was damaged; " + std::to_string(recovered) + " of " + std::to_string(of) +
           " entries were recovered";
}

TEST_P(StoreDamage, KeepsEveryReadableEntryMovesTheFileAsideAndLeavesTheMessage) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    GetParam().damage(file);
    // Taken before the store is opened, because opening moves the file away and puts a new one in
    // its place.
    std::string damagedBytes = ReadAll(file);

    Log::SetEcho(false);
    std::size_t errors = Log::Count(LogLevel::Error);
    std::size_t recovered = 0;
    {
        Store store = Store::Open(file);
        EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
        EXPECT_NE(Log::Tail(1).at(0).find("is damaged"), std::string::npos) << Log::Tail(1).at(0);
        EXPECT_TRUE(store.IsPersistent());
        std::string message = store.GetString(Store::kSalvageKey);
        EXPECT_EQ(message.rfind("Your save was damaged; ", 0), 0u) << message;
        for (const auto& [key, value] : store.Entries()) {
            // The message is stored as an entry of its own and does not count as part of the save.
            if (key == Store::kSalvageKey) continue;
            ++recovered;
            // Whatever is recovered is what was stored, never a damaged copy of it.
            if (key.rfind("key", 0) == 0) {
                EXPECT_EQ(std::get<std::string>(value), std::string(40, 'x')) << key;
            }
        }
        // In the other cases the number of survivors depends on which pages were hit, so nothing
        // is asserted about it. Here all 62 must be back, and the message must say 62 of 62.
        if (GetParam().progressKept) {
            EXPECT_EQ(recovered, kSaveEntries);
            EXPECT_EQ(store.GetInt("Brizzolan/LevelMax"), 42);
            EXPECT_EQ(store.GetInt("Brizzolan/1.Map[1].Level[59].Star"), 59 % 4);
            EXPECT_EQ(message, SalvageMessage(kSaveEntries, kSaveEntries));
        }
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Flush());
    }
    Log::SetEcho(true);

    // The damaged bytes are kept beside the new file, untouched.
    int asideCount = 0;
    // SQLite may keep -wal and -shm files beside a database, and these may be moved along with it.
    // They are left out of the count, so exactly one main file is expected.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++asideCount;
            // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
            EXPECT_TRUE(ReadAll(entry.path()) == damagedBytes)
                << "the damaged file was changed before it was moved";
        }
    }
    EXPECT_EQ(asideCount, 1);
    // The recovered entries were written to the new file at once.
    Store reopened = Store::Open(file);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // The two extra entries are the salvage message and "fresh", so a fully recovered save reopens
    // with 62 + 2 = 64.
    EXPECT_EQ(reopened.Entries().size(), recovered + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreDamage,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const auto& file) { WriteAll(file, std::string(4096, 'G')); }, false},
        DamageCase{"OverwrittenPages",
                   [](const auto& file) {
                       MakeStoreWithManyKeys(file);
                       std::string bytes = ReadAll(file);
                       ASSERT_GT(bytes.size(), 3u * kPage);
                       // Overwrites the second and third pages, bytes 4096 to 12287. The first
                       // page with the database header stays whole, so the file still passes for
                       // SQLite and the damage shows up further in.
                       for (std::size_t i = kPage; i < 3 * kPage; ++i)
                           bytes[i] = static_cast<char>(0xA5);
                       WriteAll(file, bytes);
                   },
                   false},
        DamageCase{"ForeignTable",
                   [](const auto& file) { RunSql(file, "CREATE TABLE kv (name TEXT, amount INTEGER)"); },
                   false},
        DamageCase{"TruncatedAtSeventyPercent",
                   [](const auto& file) {
                       MakeSave(file);
                       std::string bytes = ReadAll(file);
                       // Keeps the first seven tenths of the bytes, rounded down, so the cut may
                       // fall inside a page. The file is then shorter than its own header says,
                       // yet all entries are expected back.
                       WriteAll(file, bytes.substr(0, bytes.size() * 7 / 10));
                   },
                   true},
        DamageCase{"ZeroedLastPage",
                   [](const auto& file) {
                       MakeSave(file);
                       std::string bytes = ReadAll(file);
                       ASSERT_GE(bytes.size(), 2 * kPage);
                       // The file keeps its length and its header, and just the last page turns to
                       // zeros. The size check before it makes sure that this is not also the
                       // first page.
                       std::fill(bytes.end() - kPage, bytes.end(), '\0');
                       WriteAll(file, bytes);
                   },
                   true},
        DamageCase{"FlippedIndexPage",
                   [](const auto& file) {
                       MakeSave(file);
                       int page = IndexRootPage(file);
                       ASSERT_GT(page, 1);
                       std::string bytes = ReadAll(file);
                       // Page numbers start at 1, so page 3 begins at byte 2 × 4096 = 8192.
                       std::size_t at = (static_cast<std::size_t>(page) - 1) * kPage;
                       // Changes every seventh byte from 100 bytes into the page, which leaves the
                       // page's own header alone. XOR with a nonzero value is sure to alter each
                       // byte it touches. The entries themselves are in the table, so a ruined
                       // index must not cost any of them.
                       for (std::size_t i = at + 100; i < at + kPage; i += 7)
                           bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                       WriteAll(file, bytes);
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
