#pragma once
// The game binary run as a separate process, the way scripts and CI start it: the command line, what it
// printed (standard output and errors together) and its exit code, and the JSON files it wrote.

#include "engine/core/fields.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace support {

/// What one run of the game printed and how it ended.
struct GameProcess {
    int exitCode = -1; // -1 when it could not start or did not exit normally
    std::string output;
};

/// The drivers a headless run uses on a machine without a display or sound card.
inline const std::string kSilentDriversEnv =
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";

/// Runs build/bin/inkguard with `args` (after the environment assignments `env`, when given) and waits.
inline GameProcess RunGame(const std::string& args, const std::string& env = "") {
    std::string command =
        (env.empty() ? "" : env + " ") + std::string(INK_BINARY_DIR) + "/bin/inkguard " + args + " 2>&1";
    GameProcess run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// A JSON file a run wrote (a report); a discarded value when it is missing or broken.
inline engine::Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str(), nullptr, false);
}

} // namespace support
