/*
 * Damages a store file in one of several ways, then opens it and checks the recovery. A parameter
 * supplies the damaging function, and a single test body runs for each kind. The body snapshots
 * the damaged bytes, lets Store::Open replace the file, and then looks for the old bytes under a
 * new name and for saved values in the fresh file. The snapshot has to come before the open, since
 * afterwards the path names a different file.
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

// The 400 values of 40 characters come to 16,000 bytes, so the file outgrows the 3 * 4096 = 12,288
// bytes that the page damage below needs.
void MakeStoreWithManyKeys(const std::filesystem::path& path) {
    Store store = Store::Open(path);
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(40, 'x'));
    ASSERT_TRUE(store.Flush());
}

void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
};

class StoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreDamage, IsMovedAsideLoggedAndTheStoreStartsFromDefaults) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    GetParam().damage(file);
    std::string damagedBytes = ReadAll(file);

    Log::SetEcho(false);
    // Errors are compared as a difference, so whatever was logged before this point does not
    // matter.
    std::size_t errors = Log::Count(LogLevel::Error);
    {
        Store store = Store::Open(file);
        EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
        EXPECT_NE(Log::Tail(1).at(0).find("is damaged"), std::string::npos) << Log::Tail(1).at(0);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Flush());
    }
    Log::SetEcho(true);

    // The damaged bytes are kept beside the new file, untouched.
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name. SQLite's -wal and -shm side
        // files may carry the same prefix, and are skipped because their bytes are not those of
        // the database.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++asideCount;
            EXPECT_TRUE(ReadAll(entry.path()) == damagedBytes)
                << "the damaged file was changed before it was moved";
        }
    }
    EXPECT_EQ(asideCount, 1);
    // The first store closed with its scope, so this value can only come from the new file.
    EXPECT_EQ(Store::Open(file).GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreDamage,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const auto& file) { WriteAll(file, std::string(4096, 'G')); }},
        DamageCase{"OverwrittenPages",
                   [](const auto& file) {
                       MakeStoreWithManyKeys(file);
                       std::string bytes = ReadAll(file);
                       ASSERT_GT(bytes.size(), 3u * 4096u);
                       // Bytes 4096 to 12,287 are overwritten. The first 4096 stay, SQLite's file
                       // header among them, so the file still looks like a database at its start.
                       for (std::size_t i = 4096; i < 3 * 4096; ++i)
                           bytes[i] = static_cast<char>(0xA5);
                       WriteAll(file, bytes);
                   }},
        DamageCase{"ForeignTable",
                   [](const auto& file) { RunSql(file, "CREATE TABLE kv (name TEXT, amount INTEGER)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine
