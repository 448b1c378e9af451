// Values the game cannot use are refused before the run, and outputs it cannot write end it with 1.

#include "tests/support/device_node.h"
#include "tests/support/game_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Launches the real game as a child process with flags it must turn down and compares the exit
// code and printed text with what is expected. One parameterised suite feeds values refused with 2
// before the run, beside three boundary values that must be accepted. A second suite first
// prepares a target that cannot be written, then expects exit code 1 and an unchanged folder. The
// last test reaches code 3 through an unknown scene and reads the report that run still writes.
// Each test has its own temporary directory, so the cases share no state and run in any order.
struct FlagCase {
    // Pasted into a shell command as it stands, so a case brings its own quoting: '' is how an
    // empty argument reaches the game.
    std::string args;
    int exitCode;
    std::string message; // empty: none asked for
};

class RefusedFlags : public ::testing::TestWithParam<FlagCase> {};

// The case's flags go last, after a usable --data-dir. The "--data-dir ''" case therefore gives
// that flag twice, and the empty one must be refused although a good one came before it.
TEST_P(RefusedFlags, ExitWithTheirCodeAndSayWhy) {
    support::TempDir temp;
    const FlagCase& c = GetParam();
    // Two frames let the accepted cases end by themselves; the refused ones should never get that
    // far.
    support::GameRun run = support::LaunchGame("--headless --offline --frames 2 --data-dir " +
                                               (temp / "data").string() + " " + c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
    // An empty string is found in any output, so searching for it would prove nothing; accepted
    // cases are judged by their exit code alone.
    if (!c.message.empty()) {
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

// Values sit on both sides of each limit: ports 0 and 99999 fall outside 1 to 65535, and the clock
// takes the first second of 1678 and the last of 2261 but neither year 1 nor year 9999. The
// leading space, the plus sign and the one-digit fields are forms a lenient number parser would
// let through. Test names come from the index, so a case inserted in the middle renames all that
// follow it.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedFlags,
    ::testing::Values(FlagCase{"--script ''", 2, "--script needs a value (FILE), not an empty one"},
                      FlagCase{"--report ''", 2, "--report needs a value"},
                      FlagCase{"--scene ''", 2, "--scene needs a value"},
                      FlagCase{"--screenshot ''", 2, "--screenshot needs a value"},
                      FlagCase{"--data-dir ''", 2, "--data-dir needs a value"},
                      FlagCase{"--until=", 2, "--until needs a value"},
                      FlagCase{"--services 'http://[::1'", 2, "no closing ']'"},
                      FlagCase{"--services http://127.0.0.1:99999", 2,
                               "port must be a number from 1 to 65535"},
                      FlagCase{"--services http://127.0.0.1:0", 2, "port must be"},
                      FlagCase{"--services http://:8080/", 2, "names no host"},
                      FlagCase{"--services 'http://[::1]:80x'", 2, "port must be"},
                      FlagCase{"--clock ' 2027-01-05T10:00:00'", 2, "--clock takes"},
                      FlagCase{"--clock +027-01-05T10:00:00", 2, "--clock takes"},
                      FlagCase{"--clock 2027-1-5T1:2:3", 2, "--clock takes"},
                      FlagCase{"--clock 0001-01-01T00:00:00", 2, "in the years 1678 to 2261"},
                      FlagCase{"--clock 9999-12-31T23:59:59", 2, "--clock takes"},
                      FlagCase{"--clock 2261-12-31T23:59:59Z", 0, ""},
                      FlagCase{"--clock 1678-01-01T00:00:00", 0, ""},
                      FlagCase{"--services http://[::1]:8080/api", 0, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// `make` is a plain function pointer, so a case's lambda cannot capture anything and has to build
// all it needs from `dir`.
struct OutputCase {
    const char* name;
    // Makes the output's target in `dir` and returns the flags that write it.
    std::string (*make)(const fs::path& dir);
};

class UnwritableOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(UnwritableOutput, ExitsWithOneNamingItAndLeavesNothingBehind) {
    support::TempDir temp;
    // The folder must exist before `make` puts its target there. The game's data directory lies
    // beside it, not in it, so the files of a normal run do not disturb the count.
    fs::create_directories(temp / "out");
    std::string flags = GetParam().make(temp / "out");
    // Counted after `make`, so the target is part of the number: the symlink case starts with 2
    // entries, the file and its link. A temporary file left next to them would make it 3.
    std::size_t before = std::distance(fs::directory_iterator(temp / "out"), {});
    support::GameRun run = support::LaunchGame("--headless --offline --frames 2 --data-dir " +
                                               (temp / "data").string() + " " + flags);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "out"), {}), static_cast<long>(before))
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Targets, UnwritableOutput,
                         ::testing::Values(OutputCase{"ReportOverASymlink",
                                                      [](const fs::path& d) {
                                                          // The link points to an existing ordinary file, so
                                                          // the refusal comes from the link itself and not
                                                          // from a missing target.
                                                          std::ofstream(d / "real") << "kept";
                                                          fs::create_symlink(d / "real", d / "link");
                                                          return "--report " + (d / "link").string();
                                                      }},
                                           OutputCase{"ReportOverAFifo",
                                                      [](const fs::path& d) {
                                                          // Nothing reads from this fifo, so a plain blocking
                                                          // open for writing would wait forever instead of
                                                          // failing.
                                                          mkfifo((d / "fifo").c_str(), 0600);
                                                          return "--report " + (d / "fifo").string();
                                                      }},
                                           OutputCase{"ReportOverAFolder",
                                                      [](const fs::path& d) {
                                                          fs::create_directory(d / "folder");
                                                          return "--report " + (d / "folder").string();
                                                      }},
                                           OutputCase{"ReportOverADevice",
                                                      [](const fs::path& d) {
                                                          return "--report " +
                                                                 support::MakeDeviceNode(d / "null").string();
                                                      }},
                                           OutputCase{"ScreenshotOverADevice",
                                                      [](const fs::path& d) {
                                                          return "--screenshot " +
                                                                 support::MakeDeviceNode(d / "full").string();
                                                      }},
                                           OutputCase{"ScreenshotsIntoAFile",
                                                      [](const fs::path& d) {
                                                          // An ordinary file stands where a folder is needed,
                                                          // so no picture can be created beneath it.
                                                          std::ofstream(d / "file") << "x";
                                                          return "--screenshots " + (d / "file").string() +
                                                                 " --every 1";
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportText, TextThatIsNotUtf8IsEscapedInTheReport) {
    support::TempDir temp;
    fs::path report = temp / "report.json";
    support::GameRun run = support::LaunchGame("--headless --offline --data-dir " + (temp / "data").string() +
                                               " --scene $'Nope\\xff' --report " + report.string());
    // The unknown scene ends the run with 3, apart from the 2 for a bad value and the 1 for a
    // failed write, and the report must be written all the same.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    engine::Json r = support::ReadJsonFile(report);
    ASSERT_TRUE(r.is_object()) << run.output;
    // The bad byte is expected as the four characters \xff, since a JSON string must be valid
    // UTF-8. dump() doubles the backslash, and the C++ literal doubles it once more, hence four in
    // the source.
    EXPECT_NE(r["log"].dump().find("Nope\\\\xff"), std::string::npos) << r["log"].dump();
}

} // namespace
