// The game binary from the outside, as scripts and CI use it.

#include "engine/core/fields.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome Launch(const std::string& args) {
    std::string command = std::string(INK_BINARY_DIR) + "/bin/inkguard " + args + " 2>&1";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Runner : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() / ("ink_runner_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    engine::Json ReadReport(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return engine::Json::parse(text.str(), nullptr, false);
    }
};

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
    for (const char* args : {"--no-such-flag", "--frames", "--frames ten", "--seed 1x"}) {
        Outcome run = Launch(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
    }
}

TEST_F(Runner, ValuesOutOfRangeExitWithTwoAndSayWhy) {
    struct Case {
        std::string args;
        const char* expected;
    };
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
    fs::path shot = dir / "last.png", every = dir / "every";
    Outcome run =
        Launch("--headless --frames 20 --scene Showcase --data-dir " + dir.string() + " --screenshot " +
               shot.string() + " --screenshots " + every.string() + " --every 10");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(fs::file_size(shot), 1000u);
    std::size_t pngs = 0;
    for (const auto& entry : fs::directory_iterator(every))
        pngs += entry.path().extension() == ".png";
    EXPECT_EQ(pngs, 2u);
}

TEST_F(Runner, ABadScriptIsRefusedBeforeTheRunStarts) {
    std::ofstream(dir / "bad.jsonl") << "{\"frame\": \"soon\", \"key\": \"W\"}\n";
    Outcome run = Launch("--headless --frames 5 --data-dir " + dir.string() + " --script " +
                         (dir / "bad.jsonl").string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("bad.jsonl:1"), std::string::npos) << run.output;
}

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
    ASSERT_GE(levels.size(), 5u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["level"], i + 1);
        for (const char* key : {"map", "folder", "prefab", "path"})
            EXPECT_TRUE(levels[i].contains(key)) << key;
    }
}

// Every shipped level: its solution wins, its fail script (when it has one) loses, and doing nothing
// leaves it in SETUP with the countdown untouched.
TEST_F(Runner, EveryShippedLevelReplaysToItsResult) {
    auto levels = ListLevels((dir / "list").string());
    ASSERT_FALSE(levels.empty());
    for (const engine::Json& level : levels) {
        std::string n = std::to_string(level["level"].get<int>());
        std::string path = level["path"].get<std::string>();
        std::string data = (dir / ("data" + n)).string();
        fs::path report = dir / ("report" + n + ".json");
        Outcome win = Launch("--headless --level " + n +
                             " --replay solution --until WIN --max-frames 4000 --data-dir " + data +
                             " --report " + report.string());
        EXPECT_EQ(win.exitCode, 0) << path << "\n"
                                   << win.output.substr(win.output.size() > 2000 ? win.output.size() - 2000
                                                                                 : 0);
        engine::Json r = ReadReport(report);
        EXPECT_EQ(r.value("gameState", ""), "WIN") << path;
        EXPECT_GE(r.value("starLevel", 0), 1) << path;
        if (fs::exists(std::string(INK_SOURCE_DIR) + "/assets/" + path + ".fail.jsonl")) {
            Outcome lose = Launch("--headless --level " + n +
                                  " --replay fail --until LOSE --max-frames 4000 --data-dir " +
                                  (dir / ("lose" + n)).string());
            EXPECT_EQ(lose.exitCode, 0)
                << path << " fail script\n"
                << lose.output.substr(lose.output.size() > 2000 ? lose.output.size() - 2000 : 0);
        }
        fs::path idle = dir / ("idle" + n + ".json");
        Outcome nothing = Launch("--headless --level " + n + " --frames 900 --data-dir " +
                                 (dir / ("idle" + n)).string() + " --report " + idle.string());
        ASSERT_EQ(nothing.exitCode, 0) << path;
        engine::Json i = ReadReport(idle);
        EXPECT_EQ(i.value("gameState", ""), "SETUP") << path;
        EXPECT_EQ(i.value("timePlay", -1.0), 0.0)
            << path << ": the countdown must not run before the last stroke";
    }
}

TEST_F(Runner, UntilThatIsNeverReachedExitsWithFour) {
    Outcome run = Launch("--headless --level 1 --until WIN --max-frames 30 --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("never became WIN"), std::string::npos);
    EXPECT_EQ(Launch("--headless --until DONE --data-dir " + dir.string()).exitCode, 2);
    EXPECT_EQ(Launch("--headless --replay maybe --data-dir " + dir.string()).exitCode, 2);
}

TEST_F(Runner, AMissingSceneIsAClearErrorNotACrash) {
    Outcome run = Launch("--headless --frames 5 --scene NoSuchScene --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("NoSuchScene"), std::string::npos);
}

} // namespace
