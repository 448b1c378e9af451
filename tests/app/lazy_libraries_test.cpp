// The heavy libraries are opened when first needed: a headless level run that draws nothing, plays no
// sound and shows no text never maps them, nor SDL itself; a run that makes no request never maps
// libcurl (nor does one whose requests are all plain http), and a run that takes a screenshot opens what it
// draws with. The dynamic loader's own trace (LD_DEBUG=files) lists every library a process maps.

#include "tests/support/game_binary.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLazy = {"libSDL2-2.0.so",       "librsvg-2.so",         "libcairo.so",
                                        "libSDL2_mixer-2.0.so", "libSDL2_image-2.0.so", "libSDL2_ttf-2.0.so",
                                        "libfontconfig.so"};

// Every run maps the C++ runtime: its absence means the trace itself is missing.
const std::string kAlwaysMapped = "libstdc++.so";

// True when the loader trace shows `library` being mapped.
bool Mapped(const std::string& trace, const std::string& library) {
    return trace.find("file=" + library) != std::string::npos;
}

support::GameRun TracedRun(const std::string& args) {
    return support::LaunchGame(args, "LD_DEBUG=files " + support::kSilentDriversEnv);
}

TEST(LazyLibraries, AHeadlessLevelRunMapsNoneOfThem) {
    support::TempDir temp;
    support::GameRun run = TracedRun("--headless --level 5 --replay solution --until WIN --max-frames 3000 "
                                     "--data-dir " +
                                     (temp.Path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    ASSERT_TRUE(Mapped(run.output, kAlwaysMapped)) << "the loader trace is missing";
    for (const std::string& library : kLazy)
        EXPECT_FALSE(Mapped(run.output, library)) << library << " was mapped by a headless run";
}

TEST(LazyLibraries, ARunThatMakesNoRequestDoesNotMapTheHttpStack) {
    support::TempDir temp;
    support::GameRun run = TracedRun("--list-levels --data-dir " + (temp.Path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    ASSERT_TRUE(Mapped(run.output, kAlwaysMapped)) << "the loader trace is missing";
    EXPECT_FALSE(Mapped(run.output, "libcurl")) << "libcurl was mapped without a request";
}

// Offline nothing is sent; online against plain-http services the requests go out without libcurl and
// its TLS stack, which only an https address needs.
TEST(LazyLibraries, AHeadlessAttemptOfflineOrAgainstPlainHttpServicesDoesNotMapTheTlsStack) {
    struct Case {
        const char* what;
        std::string flags;
        bool requests;
    } cases[] = {
        {"offline", "--offline", false},
        {"online, plain http", "--services http://127.0.0.1:9", true},
    };
    for (const Case& c : cases) {
        support::TempDir temp;
        support::GameRun run =
            TracedRun("--headless " + c.flags +
                      " --level 5 --replay solution --until WIN --max-frames 3000 --data-dir " +
                      (temp.Path() / "data").string());
        ASSERT_EQ(run.exitCode, 0) << c.what << ": "
                                   << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000
                                                                                 : 0);
        ASSERT_TRUE(Mapped(run.output, kAlwaysMapped)) << "the loader trace is missing";
        EXPECT_EQ(run.output.find("HTTP POST http://127.0.0.1:9/") != std::string::npos, c.requests)
            << c.what;
        for (const char* library : {"libcurl", "libgnutls", "libcrypto", "libssl", "libSDL2-2.0.so"})
            EXPECT_FALSE(Mapped(run.output, library)) << library << " was mapped, " << c.what;
    }
}

TEST(LazyLibraries, AScreenshotOpensTheSvgRasteriserTheFontsAndTheImageWriter) {
    support::TempDir temp;
    fs::path shot = temp.Path() / "shot.png";
    support::GameRun run = TracedRun("--headless --level 1 --frames 3 --screenshot " + shot.string() +
                                     " --data-dir " + (temp.Path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    EXPECT_TRUE(fs::is_regular_file(shot));
    for (const char* library :
         {"libSDL2-2.0.so", "librsvg-2.so", "libcairo.so", "libSDL2_ttf-2.0.so", "libSDL2_image-2.0.so"})
        EXPECT_TRUE(Mapped(run.output, library)) << library << " was not opened for the screenshot";
    EXPECT_FALSE(Mapped(run.output, "libSDL2_mixer-2.0.so")) << "headless opened the sound mixer";
}

TEST(LazyLibraries, AScreenshotTheCacheHoldsEverythingForDrawsItWithoutTheSvgRasteriserOrFontconfig) {
    support::TempDir temp;
    const std::string args = "--headless --level 1 --frames 3 --data-dir " + (temp.Path() / "data").string();
    support::GameRun first = TracedRun(args + " --screenshot " + (temp.Path() / "first.png").string());
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(Mapped(first.output, "librsvg-2.so")) << "the first start rasterises";
    ASSERT_TRUE(Mapped(first.output, "libfontconfig.so")) << "the first start looks its fonts up";
    support::GameRun second = TracedRun(args + " --screenshot " + (temp.Path() / "second.png").string());
    ASSERT_EQ(second.exitCode, 0);
    for (const char* library : {"librsvg-2.so", "libcairo.so", "libfontconfig.so"})
        EXPECT_FALSE(Mapped(second.output, library)) << library << " was opened again";
    std::ifstream a(temp.Path() / "first.png", std::ios::binary),
        b(temp.Path() / "second.png", std::ios::binary);
    const std::string firstPng{std::istreambuf_iterator<char>(a), {}},
        secondPng{std::istreambuf_iterator<char>(b), {}};
    EXPECT_FALSE(firstPng.empty());
    EXPECT_EQ(firstPng, secondPng) << "the cached pictures draw the same screenshot";
}

} // namespace
