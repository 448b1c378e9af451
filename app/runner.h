#pragma once
// The game's process: parses the command line, makes the world, loads the first scene (Menu, or
// GamePlay for a run told to play a level), runs frames
// until a stop condition, then flushes, reports and exits. Headless runs use fixed 1/60 s frames as
// fast as the machine allows.

#include "engine/core/command_line.h"

#include <functional>
#include <string>

namespace app {

/// What one run does, from the command line.
struct RunOptions {
    bool headless = false;
    bool offline = false;
    std::string dataDir;
    unsigned long long seed = 0;
    std::string scene;
    long long frames = -1;    // stop after exactly this many frames
    long long maxFrames = -1; // give up after this many frames (a non-zero exit when a goal was set)
    long long killAfter = -1; // SIGKILL the process right after this frame
    std::string reportFile;
    std::string script;         // timed input, JSON Lines
    std::string screenshot;     // PNG at exit
    std::string screenshotsDir; // PNG every `every` frames
    int every = 0;
    int level = 0;      // --level N (0: the stored current level)
    std::string replay; // "solution" or "fail"
    std::string until;  // stop when the game state becomes this
    bool listLevels = false;
    bool dev = false;     // --dev: owner mode (the W key wins, developer switches)
    std::string ads;      // --ads ready|unavailable|fail (empty: the network's settings document)
    std::string services; // --services URL (empty: the endpoints of the build's service configuration)
    std::string clock;    // --clock: the UTC time both clocks start at (empty: the real clocks)
};

/// Declares every flag the game understands.
void DeclareFlags(engine::CommandLine& cli);
/// Reads the options from a parsed command line; false with `error` set when a value is bad.
bool ReadOptions(const engine::CommandLine& cli, RunOptions& options, std::string& error);
/// Runs the game; returns the process exit code.
int Run(const RunOptions& options);

} // namespace app
