#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kKeys = 200;

std::string IntegrityCheck(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Every flush writes one generation number into all keys; the child reports each finished flush through
// a pipe and is killed while it flushes without pause.
[[noreturn]] void FlushForever(const std::filesystem::path& file, std::int32_t first, int reportFd) {
    Log::SetEcho(false);
    Store store = Store::Open(file);
    for (std::int32_t generation = first;; ++generation) {
        for (int k = 0; k < kKeys; ++k)
            store.SetInt("key" + std::to_string(k), generation);
        store.SetInt("generation", generation);
        if (!store.Flush()) _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
    }
}

TEST(StoreCrash, SigkillDuringFlushesLeavesAnIntactFileWithTheLastWholeFlush) {
    support::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    for (int round = 0; round < 4; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::int32_t first = round * 100000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FlushForever(file, first, fds[1]);
        }
        close(fds[1]);
        std::int32_t reported = -1, value = 0;
        // Let a different number of flushes through each round so the kill lands at varied points.
        for (int seen = 0; seen < 3 + round * 5 && read(fds[0], &value, sizeof value) == sizeof value; ++seen)
            reported = value;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value)
            reported = value;
        close(fds[0]);
        ASSERT_GE(reported, first);

        ASSERT_EQ(IntegrityCheck(file), "ok");
        Store store = Store::Open(file);
        std::int32_t generation = store.GetInt("generation", -1);
        // The flush under way when the kill came may or may not have committed, never partly.
        EXPECT_TRUE(generation == reported || generation == reported + 1) << generation << " vs " << reported;
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), generation) << k;
    }
}

} // namespace
} // namespace engine
