#pragma once
// The game binary (build/bin/inkguard) run from a test as scripts and CI run it: one command line, its
// output (stdout and stderr together) and its exit code.
//
// A run talks to the online services at the address its arguments give. Without one it would use the
// shipped default, the loopback address a developer's `./dev run` server listens on, and every test run
// would land records in that server's database. So unless the arguments name `--services` or `--offline`,
// the run is pointed at a loopback port that refuses every connection: requests fail at once, as they
// do on a machine with no services running. Tests that start their own server pass its address.
//
// Needs INK_BINARY_DIR (the build directory), which the test binaries define.

#include "tests/support/refusing_port.h"

#include "engine/core/fields.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

/// The arguments with the refusing services address added, unless they choose the services themselves.
inline std::string WithQuietServices(const std::string& args) {
    if (args.find("--services") != std::string::npos || args.find("--offline") != std::string::npos)
        return args;
    return "--services " + RefusingServicesUrl() + " " + args;
}

/// What one run of the game printed and how it ended.
struct GameRun {
    int exitCode = -1; // -1 when it could not be started or did not exit normally
    std::string output;
};

/// The drivers a headless run uses on a machine without a display or sound card.
inline const std::string kSilentDriversEnv =
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

/// Runs a shell command line (stderr joined to stdout) and waits for it.
inline GameRun RunCommand(const std::string& commandLine) {
    std::string command = commandLine + " 2>&1";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// Runs `inkguard ARGS` (a shell command line; the services default as above) after the environment
/// assignments `env`, when given, and waits for it.
inline GameRun LaunchGame(const std::string& args, const std::string& env = "") {
    return RunCommand((env.empty() ? "" : env + " ") + std::string(INK_BINARY_DIR) + "/bin/inkguard " +
                      WithQuietServices(args));
}

/// A JSON file a run wrote (a report); a discarded value when it is missing or broken.
inline engine::Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str(), nullptr, false);
}

} // namespace support
