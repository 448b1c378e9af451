/*
 * Tests the key-value store over SQLite from single reads up to commits on a worker thread.
 * Setters change values in memory and mark them pending, and a flush or background commit carries
 * them to the file, so most tests write, close or flush, and then open the file a second time to
 * see what arrived. Child processes stand in for a crash and for a user without write access.
 * Tests of the shared instance depend on order: the data directory is set first, and any open
 * instance is closed before the next one is asked for.
 */
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using support::TempDir;

TEST(Store, ReadsBackEachKindAndMissingKeysGiveTheFallback) {
    TempDir dir;
    Store store = Store::Open(dir / "prefs.sqlite");
    store.SetInt("count", -7);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Büro ✓");
    EXPECT_EQ(store.GetInt("count"), -7);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("name"), "Büro ✓");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetString("missing", "x"), "x");
    // A key holds one kind; reading it as another gives the fallback, and a setter replaces the kind.
    EXPECT_EQ(store.GetInt("volume", 3), 3);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    store.SetString("count", "text now");
    EXPECT_EQ(store.GetInt("count", 5), 5);
    EXPECT_TRUE(store.HasKey("count"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(Store, FlushedChangesSurviveReopeningAndDeletionsToo) {
    TempDir dir;
    {
        Store store = Store::Open(dir / "prefs.sqlite");
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetFloat("c", 1.5f);
        store.SetString("d", "");
        // Each changed key counts once until a flush succeeds, so four setters make four.
        EXPECT_EQ(store.PendingCount(), 4u);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.PendingCount(), 0u);
        // Both changes touch keys that are already in the file, so the second flush has to remove
        // one row and replace another.
        store.DeleteKey("b");
        store.SetInt("a", 10);
        ASSERT_TRUE(store.Flush());
    }
    Store store = Store::Open(dir / "prefs.sqlite");
    EXPECT_EQ(store.GetInt("a"), 10);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("c"), 1.5f);
    EXPECT_TRUE(store.HasKey("d"));
    // Of a, b, c and d only b was deleted, and the new value of a replaced the old one without
    // adding an entry.
    EXPECT_EQ(store.Entries().size(), 3u);
}

TEST(Store, DeleteAllThenSetKeepsOnlyTheNewKey) {
    TempDir dir;
    {
        Store store = Store::Open(dir / "prefs.sqlite");
        store.SetInt("old1", 1);
        store.SetInt("old2", 2);
        ASSERT_TRUE(store.Flush());
        // The clearing and the new key go out in the same flush, so their order matters: applied
        // the other way round, the clearing would wipe out "new" as well.
        store.DeleteAll();
        store.SetInt("new", 3);
        ASSERT_TRUE(store.Flush());
    }
    Store store = Store::Open(dir / "prefs.sqlite");
    auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "new");
    EXPECT_EQ(std::get<std::int32_t>(entries[0].second), 3);
}

// Only what was flushed reaches the file: a process that ends without flushing loses its later changes.
TEST(Store, FlushedValuesSurviveANewProcessAndUnflushedOnesDoNot) {
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    // The fork comes before any store is opened, since an SQLite connection must not be carried
    // into a child process. The parent opens its own once the child has ended.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false);
        Store store = Store::Open(file);
        store.SetInt("flushed", 11);
        store.SetString("text", "kept");
        bool ok = store.Flush();
        store.SetInt("unflushed", 12);
        _exit(ok ? 0 : 1); // no destructors: the pending change is lost like in a crash
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself, so this is checked before
    // the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Store store = Store::Open(file);
    EXPECT_EQ(store.GetInt("flushed"), 11);
    EXPECT_EQ(store.GetString("text"), "kept");
    EXPECT_FALSE(store.HasKey("unflushed"));
}

TEST(Store, AnUnusableLocationKeepsValuesInMemoryAndReportsFlushFailure) {
    TempDir dir;
    Log::SetEcho(false);
    std::size_t errors = Log::Count(LogLevel::Error);
    // The parent folder does not exist, and opening the store does not create it. The store still
    // works as a plain map in memory, while Flush reports that nothing was saved.
    Store store = Store::Open(dir / "no-such-folder" / "prefs.sqlite");
    Log::SetEcho(true);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(store.Flush());
}

// Runs `body` as an unprivileged user when the suite runs as root (root writes through any permission),
// in a child process; returns the child's exit code.
int RunUnprivileged(const std::function<int()>& body) {
    // The result is -1 if the fork or the wait fails or a signal ends the child, 90 if the
    // privileges cannot be dropped, and otherwise what the body returns. The body must therefore
    // not use 90 itself.
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing the group would be
        // refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(Store, AFileThatCannotBeWrittenKeepsWhatItHoldsAndPlaysOnInMemory) {
    // The first mode makes the file itself read-only. With the second, its owner could write to
    // it, but the read-only folder leaves no room for the journal files SQLite needs beside it.
    for (auto fileMode : {std::filesystem::perms(0444), std::filesystem::perms(0644)}) {
        TempDir dir;
        std::filesystem::path file = dir / "prefs.sqlite";
        {
            // There is no call to Flush here. The values have to reach the file when the store
            // goes out of scope, and the child below relies on finding them.
            Store store = Store::Open(file);
            store.SetInt("Brizzolan/LevelMax", 7);
            store.SetString("name", "kept");
        }
        std::filesystem::permissions(file, fileMode);
        std::filesystem::permissions(dir.Path(), std::filesystem::perms(0555)); // read-only, others may enter
        // A failed expectation in the child would not reach the parent's test result, so each
        // check has its own exit code and the parent expects 0.
        int code = RunUnprivileged([&] {
            Log::SetEcho(false);
            std::size_t errors = Log::Count(LogLevel::Error);
            Store store = Store::Open(file);
            if (store.GetInt("Brizzolan/LevelMax") != 7 || store.GetString("name") != "kept") return 1;
            if (store.IsPersistent()) return 2;
            if (Log::Count(LogLevel::Error) != errors + 1) return 3;
            if (Log::Tail(1).at(0).find("saving is off") == std::string::npos) return 4;
            store.SetInt("Brizzolan/LevelMax", 8);
            // The new value holds in memory although it cannot be saved. The check after this one
            // shows that the failed flush adds no second error line.
            if (store.Flush() || store.GetInt("Brizzolan/LevelMax") != 8) return 5;
            if (Log::Count(LogLevel::Error) != errors + 1) return 6; // said once
            return 0;
        });
        // Without write permission on the folder the temporary directory could not be cleaned up.
        // It is also restored before the parent opens the store again.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(code, 0) << "file mode " << std::oct << static_cast<int>(fileMode);
        EXPECT_EQ(Store::Open(file).GetInt("Brizzolan/LevelMax"), 7) << "the file is untouched";
    }
}

TEST(Store, TheInstanceLivesInTheDataDirectoryAndCloseFlushes) {
    TempDir dir;
    DataDir::Set(dir.Path());
    // An instance left open by an earlier test would still use its old directory. Closing it makes
    // the next Instance() open a store in the directory just set.
    Store::CloseInstance();
    Store::Instance().SetInt("instance", 9);
    EXPECT_EQ(Store::Instance().Path(), dir / std::string(Store::kFileName));
    Store::CloseInstance();
    // The instance was closed, so this call opens a new one from the file, and the 9 shows that
    // closing wrote it.
    EXPECT_EQ(Store::Instance().GetInt("instance"), 9);
    Store::CloseInstance();
    DataDir::Set({});
}

// The store opened early on a worker is the one Instance() hands out, with what it holds; its error
// lines reach the log only when Instance() takes it, on the calling thread; one opened for a data
// directory set differently since is left unused.
TEST(Store, AnEarlyOpeningIsTakenByTheFirstInstanceWithItsLines) {
    TempDir dir, other;
    { Store::Open(dir / std::string(Store::kFileName)).SetInt("early", 4); }
    DataDir::Set(dir.Path());
    Store::CloseInstance();
    Store::OpenInstanceEarly();
    Store::OpenInstanceEarly(); // a second call while it opens does nothing
    EXPECT_EQ(Store::Instance().GetInt("early"), 4);
    EXPECT_EQ(Store::Instance().Path(), dir / std::string(Store::kFileName));
    Store::CloseInstance();

    // 8192 bytes of plain text are no SQLite file, so opening it is sure to produce an error line,
    // which is what the worker must hold back.
    std::ofstream(other / std::string(Store::kFileName), std::ios::binary) << std::string(8192, 'x');
    DataDir::Set(other.Path());
    Log::SetEcho(false);
    const std::size_t errors = Log::Count(LogLevel::Error);
    Store::OpenInstanceEarly();
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the worker is done, its lines are held
    EXPECT_EQ(Log::Count(LogLevel::Error), errors) << "nothing is written from the worker";
    // Taking the instance gives a fresh store without "early", and the error line held until now
    // appears in the log, as the next check shows.
    EXPECT_EQ(Store::Instance().GetInt("early", -1), -1);
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_NE(Log::Tail(1).at(0).find("is damaged"), std::string::npos);
    Store::CloseInstance();

    DataDir::Set(dir.Path());
    Store::OpenInstanceEarly();
    // The worker was started for the first directory, which holds early = 4. Reading -1 below
    // shows that its store was not handed out for the second one.
    DataDir::Set(other.Path());
    EXPECT_EQ(Store::Instance().Path(), other / std::string(Store::kFileName));
    EXPECT_EQ(Store::Instance().GetInt("early", -1), -1);
    Store::CloseInstance();
    Log::SetEcho(true);
    DataDir::Set({});
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A file holding values written by something else than this store (an older version, a hand edit).
void WriteRawValues(const std::filesystem::path& file, const char* sql) {
    { Store::Open(file); } // creates the table
    // The store above is already closed, so its table exists and the raw connection has the file
    // to itself. Writing through SQL bypasses the setters and can leave kinds of values that they
    // would not produce for an integer.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(StoreTypedReads, AWholeRealOrADecimalTextReadsAsTheIntegerAndEveryOtherKindKeepsTheFallback) {
    support::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    // Values become integers only if nothing is lost: 6.0 and '6' give 6, while 6.5 has a fraction
    // and ' 6' starts with a space. Both 1e12 and 99999999999 are beyond 2147483647, the largest
    // 32-bit integer, and must not wrap round.
    WriteRawValues(
        file, "INSERT INTO kv VALUES ('real6', 6.0), ('text6', '6'), ('realHalf', 6.5), "
              "('textWord', 'six'), ('textSpace', ' 6'), ('realHuge', 1e12), ('textHuge', '99999999999'), "
              "('int3', 3), ('textEmpty', '')");
    struct Case {
        const char* key;
        std::int32_t expected;
        bool logged;
    };
    const Case cases[] = {
        {"real6", 6, true},     {"text6", 6, true},      {"realHalf", -1, true},
        {"textWord", -1, true}, {"textSpace", -1, true}, {"realHuge", -1, true},
        {"textHuge", -1, true}, {"int3", 3, false},      {"textEmpty", -1, true},
    };
    Log::SetEcho(false);
    Store store = Store::Open(file);
    for (const Case& c : cases) {
        // A new capture for each key counts that key's lines alone. The second read must give the
        // same answer without another line, so a value read every frame does not flood the log.
        support::LogCapture capture;
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected) << c.key;
        EXPECT_EQ(store.GetInt(c.key, -1), c.expected) << c.key << " (again)";
        ASSERT_EQ(capture.Lines().size(), c.logged ? 1u : 0u) << c.key << ": one line, the first time only";
        if (c.logged) {
            EXPECT_NE(capture.Lines()[0].text.find(c.key), std::string::npos) << capture.Lines()[0].text;
        }
    }
    support::LogCapture capture;
    // An integer reads as a float by conversion but does not read as text. GetInt found the right
    // kind in the loop and logged nothing, so this key's one line is still to come.
    EXPECT_EQ(store.GetFloat("int3", -1.0f), 3.0f);
    EXPECT_EQ(store.GetString("int3", "none"), "none");
    EXPECT_EQ(capture.Lines().size(), 1u) << "one line per key, however it is misread";
    Log::SetEcho(true);
}

TEST(StoreBackgroundCommit, CommitsOnAWorkerKeepsLaterChangesPendingAndFlushWaitsForIt) {
    support::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    Store store = Store::Open(file);
    EXPECT_FALSE(store.CommitInBackground()) << "nothing pending";
    store.SetInt("win", 1);
    store.SetString("name", "a");
    EXPECT_TRUE(store.CommitInBackground());
    // Changes made while the commit runs wait for the next one; the one in flight is not disturbed.
    store.SetInt("win", 2);
    store.DeleteKey("name");
    store.CommitInBackground(); // starts the second only once the first has finished
    // Tells whether the commit succeeded. Changes that were still pending when it started are left
    // to the Flush that follows, so the result is the same whether or not the second background
    // commit began.
    EXPECT_TRUE(store.WaitForCommit());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingCount(), 0u);
    // A second store on the same file sees what was really committed: the later 2 and the
    // deletion, not the 1 and "a" of the first commit.
    Store other = Store::Open(file);
    EXPECT_EQ(other.GetInt("win"), 2);
    EXPECT_FALSE(other.HasKey("name"));
}

TEST(StoreBackgroundCommit, AFailedCommitPutsItsChangesBackAndTheNextFlushWritesThem) {
    support::TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    Store store = Store::Open(file);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());
    // Another program holds the write lock past the busy timeout.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write
    // and leave the store free to commit.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::SetEcho(false);
    store.SetInt("win", 7);
    // Starting succeeds even though the commit cannot, because the lock is met on the worker. The
    // failure comes out in WaitForCommit.
    ASSERT_TRUE(store.CommitInBackground());
    EXPECT_FALSE(store.WaitForCommit());
    // Just "win" has returned to the pending changes, since "kept" was flushed before the lock was
    // taken.
    EXPECT_EQ(store.PendingCount(), 1u);
    EXPECT_FALSE(store.CommitInBackground()) << "a failed commit is retried a second later, not every frame";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // An explicit flush does not wait out the one-second pause that held back the background
    // commit above. With the lock released it writes the change that was put back.
    EXPECT_TRUE(store.Flush());
    Log::SetEcho(true);
    EXPECT_EQ(Store::Open(file).GetInt("win"), 7);
}

} // namespace
} // namespace engine
