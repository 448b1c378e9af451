// The game binary from the outside, as scripts and CI use it.

#include "engine/core/fields.h"
#include "tests/support/game_binary.h"
#include "tests/support/services_server_process.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Outcome = support::GameRun;

// The arguments travel as one piece of command-line text, not a list, which is why ListLevels can
// add a shell redirection at its end.
Outcome Launch(const std::string& args) {
    return support::LaunchGame(args);
}

struct Runner : ::testing::Test {
    support::TempDir temp;
    // A reference into `temp`, so `temp` must stay declared above it: members are initialised in
    // the order they are declared.
    const fs::path& dir = temp.Path();
    static engine::Json ReadReport(const fs::path& file) { return support::ReadJsonFile(file); }
};

// The test never creates the data directory itself, so finding it afterwards shows that the run
// did.
TEST_F(Runner, HeadlessRunWritesAReportOfExactlyTheFramesAsked) {
    fs::path report = dir / "report.json";
    Outcome run = Launch("--headless --frames 600 --data-dir " + (dir / "data").string() + " --report " +
                         report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::Json r = ReadReport(report);
    ASSERT_TRUE(r.is_object()) << run.output;
    EXPECT_EQ(r["frame"], 600);
    EXPECT_TRUE(r["scene"].is_string());
    EXPECT_TRUE(r["log"].is_array());
    EXPECT_TRUE(fs::is_directory(dir / "data"));
}

TEST_F(Runner, BadArgumentsPrintUsageAndExitWithTwo) {
    // An unknown flag, a flag with its value left out, a word for a number, and a number with a
    // letter after it. The last must fail as a whole rather than be read as 1.
    for (const char* args : {"--no-such-flag", "--frames", "--frames ten", "--seed 1x"}) {
        Outcome run = Launch(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}

// Unlike the malformed arguments above, most of these can be parsed but not accepted, so the
// output must give the particular reason and not just the usage text.
TEST_F(Runner, ValuesOutOfRangeExitWithTwoAndSayWhy) {
    struct Case {
        std::string args;
        const char* expected;
    };
    // 4294967298 is 2^32 + 2 and would become level 2 if cut to 32 bits, so the range has to be
    // checked before narrowing. 99999 is in range and fails only against the catalogue, with
    // another message. /dev/zero never ends, so the size limit has to stop the reading.
    const Case cases[] = {
        {"--frames -1", "--frames needs N from 1"},
        {"--max-frames -1", "--max-frames needs N from 1"},
        {"--level 4294967298", "--level needs N from 1 to 2147483647"},
        {"--level 99999", "--level 99999 is not a level of the catalogue"},
        {"--script " + dir.string(), "is a directory, not a script"},
        {"--script /dev/zero", "larger than 64 MB"},
        {"--screenshots " + dir.string() + " --every -3", "--every needs N from 1"},
    };
    for (const Case& c : cases) {
        // The frame limit comes first, so a value accepted by mistake still gives a run that ends.
        // In the --max-frames row the flag appears twice, and the later, bad value must still be
        // refused.
        Outcome run =
            Launch("--headless --max-frames 120 --data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST_F(Runner, AScriptStrokeFarOutsideTheWorldIsRefusedNamingTheLine) {
    fs::path script = dir / "far.jsonl";
    std::ofstream(script)
        << "{\"frame\":1,\"stroke\":[[0,0],[1,1]]}\n{\"frame\":1,\"stroke\":[[1e37,0],[0,0]]}\n";
    Outcome run = Launch("--headless --level 1 --max-frames 60 --data-dir " + (dir / "data").string() +
                         " --script " + script.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("far.jsonl:2: stroke point 0 must be finite"), std::string::npos) << run.output;
}

TEST_F(Runner, ScreenshotsAreWrittenAtExitAndEveryNFrames) {
    // The exit screenshot lies beside the `every` directory, not inside it, so it can't add to the
    // count below.
    fs::path shot = dir / "last.png", every = dir / "every";
    Outcome run =
        Launch("--headless --frames 20 --scene Showcase --data-dir " + dir.string() + " --screenshot " +
               shot.string() + " --screenshots " + every.string() + " --every 10");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // file_size throws when the file is missing, which also fails the test. The lower bound rules
    // out an empty or cut-off image.
    EXPECT_GT(fs::file_size(shot), 1000u);
    std::size_t pngs = 0;
    // Adds 1 for each name ending in .png and 0 for the rest. With 20 frames and one picture every
    // 10, the total is 2.
    for (const auto& entry : fs::directory_iterator(every))
        pngs += entry.path().extension() == ".png";
    EXPECT_EQ(pngs, 2u);
}

TEST_F(Runner, ABadScriptIsRefusedBeforeTheRunStarts) {
    // Well-formed JSON whose frame is a string, so it is the type check and not the parser that
    // has to refuse it.
    std::ofstream(dir / "bad.jsonl") << "{\"frame\": \"soon\", \"key\": \"W\"}\n";
    Outcome run = Launch("--headless --frames 5 --data-dir " + dir.string() + " --script " +
                         (dir / "bad.jsonl").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("bad.jsonl:1"), std::string::npos) << run.output;
}

// Reads one JSON object per line and passes over lines that aren't one; stderr is dropped so that
// it can't mix in. The exit code isn't looked at: a failed run shows up as a list of the wrong
// length.
std::vector<engine::Json> ListLevels(const std::string& dataDir) {
    Outcome run = Launch("--headless --list-levels --data-dir " + dataDir + " 2>/dev/null");
    std::vector<engine::Json> levels;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        engine::Json j = engine::Json::parse(line, nullptr, false);
        if (j.is_object()) levels.push_back(j);
    }
    return levels;
}

TEST_F(Runner, ListLevelsPrintsTheCatalogue) {
    auto levels = ListLevels(dir.string());
    const std::vector<support::ShippedLevel>& shipped = support::ShippedLevels();
    // Keeps two empty lists from counting as a match.
    ASSERT_GE(shipped.size(), 5u);
    // Must be an ASSERT, because the loop uses one index for both lists. They are compared place
    // by place, so the order has to agree as well.
    ASSERT_EQ(levels.size(), shipped.size()) << "the runner lists the catalogue the tests walk";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["level"], shipped[i].number);
        EXPECT_EQ(levels[i]["map"], shipped[i].map);
        EXPECT_EQ(levels[i]["folder"], shipped[i].folder);
        EXPECT_EQ(levels[i]["prefab"], shipped[i].prefab);
        EXPECT_EQ(levels[i]["path"], shipped[i].Path());
        EXPECT_TRUE(levels[i].contains("mapName"));
    }
}

/// The last 2000 characters of a run's output, for a failure message.
std::string Tail(const Outcome& run) {
    // Output of 2500 characters is cut from 500 on. Shorter output is kept whole, since size() is
    // unsigned and subtracting 2000 would wrap round.
    return run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

// Runner already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ShippedLevelRun : public Runner, public ::testing::WithParamInterface<support::ShippedLevel> {};

// Its solution wins, its fail script (when it has one) loses, and doing nothing leaves it in SETUP with
// the countdown untouched.
TEST_P(ShippedLevelRun, ReplaysToItsResult) {
    const std::string n = std::to_string(GetParam().number);
    const std::string path = GetParam().Path();
    fs::path report = dir / "report.json";
    // --until turns the result into the exit code: 0 once WIN is reached, 4 if 4000 frames pass
    // without it. The win, lose and idle runs each have their own data directory, so progress
    // saved by one can't affect another.
    Outcome win =
        Launch("--headless --level " + n + " --replay solution --until WIN --max-frames 4000 --data-dir " +
               (dir / "win").string() + " --report " + report.string());
    // EXPECT and not ASSERT, so that a broken solution still lets the fail script and the idle run
    // report their own results.
    EXPECT_EQ(win.exitCode, 0) << path << "\n" << Tail(win);
    engine::Json r = ReadReport(report);
    EXPECT_EQ(r.value("gameState", ""), "WIN") << path;
    EXPECT_GE(r.value("starLevel", 0), 1) << path;
    // The fail script is optional, and a level without one skips this run.
    if (fs::exists(std::string(INK_SOURCE_DIR) + "/assets/" + path + ".fail.jsonl")) {
        Outcome lose =
            Launch("--headless --level " + n + " --replay fail --until LOSE --max-frames 4000 --data-dir " +
                   (dir / "lose").string());
        EXPECT_EQ(lose.exitCode, 0) << path << " fail script\n" << Tail(lose);
    }
    fs::path idle = dir / "idle.json";
    // No replay and no script, so no stroke is drawn in these 900 frames.
    Outcome nothing = Launch("--headless --level " + n + " --frames 900 --data-dir " +
                             (dir / "idle").string() + " --report " + idle.string());
    ASSERT_EQ(nothing.exitCode, 0) << path;
    engine::Json i = ReadReport(idle);
    EXPECT_EQ(i.value("gameState", ""), "SETUP") << path;
    // The fallback of -1.0 makes a report without timePlay fail instead of passing as zero.
    EXPECT_EQ(i.value("timePlay", -1.0), 0.0)
        << path << ": the countdown must not run before the last stroke";
}

// One test per level of the catalogue, so a newly shipped level is covered without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelRun, ::testing::ValuesIn(support::ShippedLevels()),
                         support::LevelNamer{});

// Nothing is drawn, so level 1 can't be won within 30 frames. Code 4 means that the run went well
// but the state never came, which scripts can tell from 2, an argument refused at the start, as
// with DONE and maybe below.
TEST_F(Runner, UntilThatIsNeverReachedExitsWithFour) {
    Outcome run = Launch("--headless --level 1 --until WIN --max-frames 30 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("never became WIN"), std::string::npos);
    EXPECT_EQ(Launch("--headless --until DONE --data-dir " + dir.string()).exitCode, 2);
    EXPECT_EQ(Launch("--headless --replay maybe --data-dir " + dir.string()).exitCode, 2);
}

// No --services is passed here, so the address in the log is the one the test support puts in
// place.
TEST_F(Runner, ARunWithoutAServicesAddressFromATestNeverReachesTheDefaultServer) {
    // A developer's `./dev run` server listens on the shipped default address; test runs stay off it.
    Outcome run = Launch("--headless --frames 120 --data-dir " + dir.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("_url: " + support::RefusingServicesUrl()), std::string::npos) << run.output;
    // Searches the whole output, so a mention of the default port on any other line fails too.
    EXPECT_EQ(run.output.find(":8787"), std::string::npos) << run.output;
}

// One value outside the known words for --ads, and one address whose scheme isn't accepted
// although the host is well formed.
TEST_F(Runner, ServiceFlagsRefuseBadValues) {
    EXPECT_EQ(Launch("--headless --ads sometimes --data-dir " + dir.string()).exitCode, 2);
    EXPECT_EQ(Launch("--headless --services ftp://127.0.0.1 --data-dir " + dir.string()).exitCode, 2);
}

TEST_F(Runner, AWonLevelWithAdvertisementsOnReachesTheServicesAndNoKeyLeaks) {
    // Started before the game because its address goes into the arguments, and kept alive by its
    // scope until the checks are done. Its data lies in a directory apart from the game's.
    support::ServicesServerProcess server(dir / "server");
    std::string url = server.Url();
    ASSERT_FALSE(url.empty());
    fs::path data = dir / "game", report = dir / "report.json";
    // Runs a fixed 1500 frames rather than --until WIN, since the advertisement and the server's
    // reply come after the win and would be cut off.
    Outcome run = Launch("--headless --level 2 --replay solution --frames 1500 --ads ready --services " +
                         url + " --data-dir " + data.string() + " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("---------SHOW INTER ADS ------------"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Response-Send: {\"code\":\"0\""), std::string::npos) << run.output;
    std::ifstream sink(data / "analytics.jsonl");
    std::stringstream analytics;
    analytics << sink.rdbuf();
    // Also guards the search below: a missing analytics file reads as empty text, in which no key
    // could ever be found.
    EXPECT_NE(analytics.str().find("\"ad_impression\""), std::string::npos);
    std::ifstream reportFile(report);
    std::stringstream reportText;
    reportText << reportFile.rdbuf();
    // Looks through all three places where a run leaves text: its output, the analytics file and
    // the report.
    for (const std::string& text : {run.output, analytics.str(), reportText.str()})
        for (const char* secret : {"LOCAL-TEST-report-key", "00000000-0000-4000-8000-000000000000"})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(Runner, WinsOfferTheRatingPromptAtLevelNineAndThePromotedGameAtLevelTen) {
    // The promoted game is set on the server before it starts, as `inkguard-services config set` does.
    fs::path serverData = dir / "server";
    // Ends in a space so that each call can append a key and its value.
    std::string cli = std::string(INK_BINARY_DIR) + "/bin/inkguard-services --data-dir " +
                      serverData.string() + " config set ";
    ASSERT_EQ(
        std::system((cli + "ANDROID_Push_LinkGame "
                           "'https://store.inkguard.invalid/details?id=com.inkguard.pebblestack' >/dev/null")
                        .c_str()),
        0);
    // The single quotes keep the name, with its space, one argument for the shell.
    ASSERT_EQ(std::system((cli + "ANDROID_Push_NameGame 'Pebble Stack' >/dev/null").c_str()), 0);
    support::ServicesServerProcess server(serverData);
    std::string url = server.Url();
    ASSERT_FALSE(url.empty());
    // The icon's link contains the server's own address, so it can be set only once the server is
    // up. It still comes before both game runs, which need it.
    ASSERT_EQ(
        std::system((cli + "ANDROID_Push_LinkIcon '" + url + "/more_game/icons/pebble-stack.png' >/dev/null")
                        .c_str()),
        0);
    // Each row ties a level to the panel its win must open and a log line proving that the prompt
    // did its work; for level 10 that is the icon fetched with status 200.
    struct Case {
        int level;
        const char* panel;
        const char* line;
    } cases[] = {{9, "UIRate", "======> rate is show: True"}, {10, "UIPush", "pebble-stack.png -> 200"}};
    for (const Case& c : cases) {
        // The loop shares its assertions between both rows, so this adds the panel's name to any
        // failure.
        SCOPED_TRACE(c.panel);
        fs::path report = dir / (std::string(c.panel) + ".json");
        // Headless frames do not wait for the clock: the icon's download (a worker's round trip to the
        // server) needs frames to spare after the prompt opens, or a fast run on a busy machine ends before
        // the reply arrives. The prompts wait for the player, so the extra frames change nothing else.
        Outcome run = Launch("--headless --level " + std::to_string(c.level) +
                             " --replay solution --frames 6000 --services " + url + " --data-dir " +
                             (dir / c.panel).string() + " --report " + report.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        engine::Json r = ReadReport(report);
        EXPECT_EQ(r["gameState"], "WIN");
        std::vector<std::string> panels = r["panels"];
        EXPECT_NE(std::find(panels.begin(), panels.end(), c.panel), panels.end()) << r["panels"].dump();
        // No script dismisses the prompt, so it is still open at the last frame and the win screen
        // must not have appeared yet.
        EXPECT_EQ(std::find(panels.begin(), panels.end(), "UIWin"), panels.end()) << "the prompt comes first";
        EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    }
}

// Code 3 sets a scene that can't be loaded apart from refused arguments (2) and a state never
// reached (4). The output must name the scene, so that a misspelling is easy to find.
TEST_F(Runner, AMissingSceneIsAClearErrorNotACrash) {
    Outcome run = Launch("--headless --frames 5 --scene NoSuchScene --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("NoSuchScene"), std::string::npos);
}

} // namespace
