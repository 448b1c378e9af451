// The game binary from the outside, as scripts and CI use it.

#include "engine/core/fields.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_F(Runner, AMissingSceneIsAClearErrorNotACrash) {
    Outcome run = Launch("--headless --frames 5 --scene NoSuchScene --data-dir " + dir.string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("NoSuchScene"), std::string::npos);
}

} // namespace
