// What a player earns survives the process being killed, a second game on the same data directory and
// a store that cannot be written at quit.

#include "tests/support/headless_game.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Plays level 1 in child processes, ends them in hard ways and checks what the next start finds in
// the same data directory. The kill tests first measure on which frames the win and its screen
// come, then place a SIGKILL around them. Others run a second game beside a live one, block the
// store's file while the game quits, or cut the file short. The saved keys are mostly read back
// through one more short run of the game, so the process before it must have ended and released
// the directory.
const char* const kLevelMax = "Brizzolan/LevelMax";
// Absent until level 1 is won, then 3 for its solution; the kill tests use its absence as proof
// that nothing was saved.
const char* const kLevelOneStar = "Brizzolan/.Map[1-20].Level[1].Star";
// Says nothing about when to stop: a test adds --until, --frames or --kill-after, or ends the game
// with a signal.
const std::string kPlayLevelOne = "--offline --level 1 --replay solution";

// The stored keys as the next start finds them.
engine::Json PrefsAtNextStart(const fs::path& dir, const fs::path& data) {
    // One frame is enough to load the store and report it. This is a real session on the
    // directory, so it needs the lock to be free.
    support::ReportedRun run = support::RunHeadless(dir, data, "--offline --frames 1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.report.is_object() ? run.report["prefs"] : engine::Json::object();
}

// The frame on which level 1's solution wins, and the first frame the win screen is on.
struct WinFrames {
    // Zeros mean the measuring run failed; KilledSession asserts on them before using a frame.
    long long win = 0, screen = 0;
};

// Measured once per process and kept in a static, because the search replays the level up to ten
// times.
const WinFrames& LevelOneWinFrames() {
    static WinFrames frames = [] {
        WinFrames f;
        support::TempDir temp;
        support::ReportedRun won =
            support::RunHeadless(temp.Path(), temp / "data", kPlayLevelOne + " --until WIN");
        // Returns the zeros rather than failing here, as an ASSERT cannot be used in a function
        // that returns a value.
        if (won.exitCode != 0 || !won.report.is_object()) return f;
        f.win = won.report["frame"].get<long long>();
        // The screen comes a fixed delay after the win; the first frame showing it, by bisection.
        long long hidden = f.win, shown = f.win + 600;
        // `hidden` is a frame without the screen and `shown` one with it, the latter taken on
        // trust for 600 frames after the win. Should the screen come 90 frames after the win, the
        // probes go 300, 150, 75, 112, 93, 84, 88, 90, 89 and stop with `hidden` at 89 and `shown`
        // at 90. This works only while the screen stays up once it has appeared.
        while (shown - hidden > 1) {
            long long mid = (hidden + shown) / 2;
            // Each probe must start as a new player, like the run that measured the win; a win
            // saved by the probe before would change the starting state.
            fs::remove_all(temp / "data");
            support::ReportedRun run = support::RunHeadless(
                temp.Path(), temp / "data", kPlayLevelOne + " --frames " + std::to_string(mid));
            (support::Showing(run.report, "UIWin") ? shown : hidden) = mid;
        }
        f.screen = shown;
        return f;
    }();
    return frames;
}

struct KillCase {
    const char* name;
    // A function instead of a number, since the frames are only known once the level has been
    // measured, long after the cases are listed.
    long long (*frame)(const WinFrames&);
    bool winKept;
};

class KilledSession : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledSession, KeepsEveryResultMadeBeforeTheKill) {
    const WinFrames& frames = LevelOneWinFrames();
    // Without these two checks a failed measurement would give kill frames such as -1.
    ASSERT_GT(frames.win, 0);
    ASSERT_GT(frames.screen, frames.win);
    support::TempDir temp;
    fs::path data = temp / "data";
    long long at = GetParam().frame(frames);
    support::ReportedRun killed =
        support::RunHeadless(temp.Path(), data, kPlayLevelOne + " --kill-after " + std::to_string(at));
    // The shell that ran it reports a death by SIGKILL as 128 + 9.
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
    EXPECT_TRUE(killed.report.is_discarded()) << "a killed run writes no report";

    engine::Json prefs = PrefsAtNextStart(temp.Path(), data);
    if (GetParam().winKept) {
        // Winning level 1 opens level 2, so the stored maximum goes from 1 to 2.
        EXPECT_EQ(prefs.value(kLevelMax, 0), 2) << prefs.dump();
        EXPECT_EQ(prefs.value(kLevelOneStar, 0), 3) << prefs.dump();
    } else {
        // A new player's store already holds a maximum of 1, so the missing win shows as 1 and not
        // as an absent key.
        EXPECT_EQ(prefs.value(kLevelMax, 0), 1) << prefs.dump();
        EXPECT_FALSE(prefs.contains(kLevelOneStar)) << prefs.dump();
    }
}

// The first two cases are one frame apart and expect opposite results, which pins the save to the
// winning frame itself. SIGKILL cannot be caught, so a save left for the win screen or for
// quitting would fail the second case.
INSTANTIATE_TEST_SUITE_P(
    Frames, KilledSession,
    ::testing::Values(
        KillCase{"TheFrameBeforeTheWin", [](const WinFrames& f) { return f.win - 1; }, false},
        KillCase{"OnTheWinningFrame", [](const WinFrames& f) { return f.win; }, true},
        KillCase{"BeforeTheWinScreen", [](const WinFrames& f) { return f.screen - 1; }, true},
        KillCase{"OneFrameAfterTheWinScreen", [](const WinFrames& f) { return f.screen + 1; }, true},
        KillCase{"LongAfterTheWinScreen", [](const WinFrames& f) { return f.screen + 600; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// True while some process holds the data directory's lock.
bool DataDirHeld(const fs::path& data) {
    // Opened without O_CREAT: a missing lock file means no game has got that far, and the probe
    // must not make one.
    int fd = open((data / "inkguard.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes the attempt return at once instead of waiting for the owner. If it succeeds,
    // the probe itself has the lock until the close below.
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

// A game started in the background and ended with SIGTERM.
class BackgroundGame {
public:
    explicit BackgroundGame(const std::string& args) {
        std::string command =
            std::string(INK_BINARY_DIR) + "/bin/inkguard " + support::WithQuietServices(args);
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // Both execs matter: the shell replaces itself with env, and env with the game, so
            // `pid_` is the game's own process. Otherwise SIGTERM would hit the shell, and the
            // exit code would be the shell's too.
            execl("/bin/sh", "sh", "-c", ("exec env " + support::kSilentDriversEnv + " " + command).c_str(),
                  nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and buffered output the
            // child copied from the test process.
            _exit(127);
        }
    }
    // Also ends the game when an ASSERT leaves the test early, so no process stays behind holding
    // the directory.
    ~BackgroundGame() { Stop(); }
    // A copy would signal and wait for the same process a second time.
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    /// Ends it with SIGTERM; its exit code (-1 when it did not exit normally).
    int Stop() {
        // Makes a second call harmless and covers a failed fork, where `pid_` is -1: kill(-1)
        // would signal every process the user may signal.
        if (pid_ <= 0) return exitCode_;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A game that dies of SIGTERM gives -1, so a 0 shows that it caught the signal and quit in
        // order.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

TEST(TwoGames, TheSecondOnOneDataDirectoryIsRefusedAndTheFirstKeepsItsWin) {
    support::TempDir temp;
    fs::path data = temp / "data";
    fs::create_directories(data);
    {
        // A first game that wins level 1 and then sits on its win screen.
        BackgroundGame first("--headless --data-dir " + data.string() + " " + kPlayLevelOne);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The lock shows that the first game is up; starting the second one earlier could let it
        // win the race for the directory.
        while (!DataDirHeld(data) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(DataDirHeld(data));

        support::ReportedRun second =
            support::RunHeadless(temp.Path(), data, "--offline --level 1 --frames 5");
        EXPECT_EQ(second.exitCode, 5) << second.output;
        EXPECT_NE(second.output.find("is in use by another running game"), std::string::npos)
            << second.output;
        EXPECT_TRUE(second.report.is_discarded()) << "the refused game touches nothing";
        // Time for the first game to finish its solution: the maximum of 2 expected below needs
        // the win to come before SIGTERM.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(first.Stop(), 0);
    }
    EXPECT_FALSE(DataDirHeld(data)) << "the lock ends with its process";
    engine::Json prefs = PrefsAtNextStart(temp.Path(), data);
    EXPECT_EQ(prefs.value(kLevelMax, 0), 2) << prefs.dump();
}

TEST(SaveAtQuit, AStoreHeldByAnotherWriterPastTheRetryExitsWithSixAndSaysSo) {
    support::TempDir temp;
    fs::path data = temp / "data";
    // A first session makes the file; then another program holds its write lock all through the next.
    ASSERT_EQ(support::RunHeadless(temp.Path(), data, "--offline --frames 2").exitCode, 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes the write lock now rather than at the first write. Readers are still let in,
    // so the game can load its store and fails only when it saves.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    support::ReportedRun run = support::RunHeadless(temp.Path(), data, kPlayLevelOne + " --until WIN");
    EXPECT_EQ(run.exitCode, 6) << run.output;
    EXPECT_NE(run.output.find("changes of this session could not be saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("progress could not be saved"), std::string::npos) << run.output;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Released, the same session saves.
    support::ReportedRun again = support::RunHeadless(temp.Path(), data, kPlayLevelOne + " --until WIN");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(PrefsAtNextStart(temp.Path(), data).value(kLevelMax, 0), 2);
}

TEST(SaveAtQuit, AFullDiskEndsTheSessionWithSixAndSaysSo) {
    support::TempDir temp;
    fs::path data = temp / "data";
    // The store is made before the limit applies, so the limited session starts from a complete
    // file with a maximum of 1.
    ASSERT_EQ(support::RunHeadless(temp.Path(), data, "--offline --frames 2").exitCode, 0);
    // No file may grow past 512 bytes: the store's journal cannot take a single page, as on a full disk.
    const std::string fullDisk = "ulimit -f 1; trap '' XFSZ; " + support::kSilentDriversEnv;
    support::GameRun run = support::LaunchGame(
        "--headless --data-dir " + data.string() + " " + kPlayLevelOne + " --until WIN", fullDisk);
    EXPECT_EQ(run.exitCode, 6) << run.output;
    EXPECT_NE(run.output.find("progress could not be saved"), std::string::npos) << run.output;
    EXPECT_EQ(PrefsAtNextStart(temp.Path(), data).value(kLevelMax, 0), 1) << "nothing half-written either";
}

} // namespace

namespace {

TEST(DamagedSave, IsSalvagedAndTheNextHomeTellsThePlayerOnce) {
    support::TempDir temp;
    fs::path data = temp / "data";
    fs::create_directories(data);
    {
        // A player's save some way into the game, past the first start and this week's gifts.
        engine::Store store = engine::Store::Open(data / "prefs.sqlite");
        store.SetInt("FirstOpenGame", 0);
        store.SetInt(kLevelMax, 5);
        store.SetInt("Brizzolan/LevelCurrent", 5);
        for (const std::string& key : support::TheWeeksGiftsTaken())
            store.SetInt(key, 1);
        for (int level = 1; level <= 60; ++level)
            store.SetInt("Brizzolan/.Map[1-20].Level[" + std::to_string(level) + "].Star", level < 5 ? 3 : 0);
        // Everything has to be on disk, and the store closed by the end of this block, before the
        // file is cut.
        ASSERT_TRUE(store.Flush());
    }
    fs::path file = data / "prefs.sqlite";
    // Keeps the first seven tenths: a file of 20480 bytes would end at 14336, in the middle of a
    // 4096-byte page.
    fs::resize_file(file, fs::file_size(file) * 7 / 10);

    support::ReportedRun first = support::RunHeadless(temp.Path(), data, "--offline --frames 600");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("is damaged"), std::string::npos) << first.output;
    EXPECT_EQ(first.report.value("scene", ""), "Home");
    EXPECT_TRUE(support::Showing(first.report, "UIMessage")) << first.report["panels"].dump();
    EXPECT_EQ(first.report["prefs"].value(kLevelMax, 0), 5);
    // The key that triggers the message must be gone from the store by now, or the second run
    // would show it again.
    EXPECT_FALSE(first.report["prefs"].contains(engine::Store::kSalvageKey)) << "the message is told once";

    support::ReportedRun second = support::RunHeadless(temp.Path(), data, "--offline --frames 600");
    EXPECT_FALSE(support::Showing(second.report, "UIMessage")) << second.report["panels"].dump();
    EXPECT_EQ(second.report["prefs"].value(kLevelMax, 0), 5);
    // Counted by the start of the name, as the rest of it differs from one salvage to another.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(data))
        aside += entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0;
    EXPECT_GE(aside, 1) << "the damaged file is kept";
}

} // namespace
