// Inkguard: the game, windowed or headless. See README.md for the flags.

#include "app/installed_assets.h"
#include "app/runner.h"
#include "engine/device/device_info.h"

#include <cstdio>

// Wrong usage ends with 2 and the usage text on stderr; otherwise the exit code is the one Run
// returns.
int main(int argc, char** argv) {
    engine::CommandLine cli;
    app::DeclareFlags(cli);
    std::string error;
    if (!cli.Parse(argc, argv, error)) {
        std::fprintf(stderr, "inkguard: %s\n\n%s", error.c_str(), cli.Usage("inkguard").c_str());
        return 2;
    }
    // Answered before ReadOptions, so that --version and --help work even beside a value it would
    // refuse, such as --level 0.
    if (cli.Has("--version")) {
        std::printf("inkguard %s\n", engine::Device::AppVersion().c_str());
        return 0;
    }
    if (cli.Has("--help")) {
        std::printf("%s", cli.Usage("inkguard").c_str());
        return 0;
    }
    app::RunOptions options;
    if (!app::ReadOptions(cli, options, error)) {
        std::fprintf(stderr, "inkguard: %s\n\n%s", error.c_str(), cli.Usage("inkguard").c_str());
        return 2;
    }
    // Has to precede Run, which reads the catalogue or the first scene from the asset roots.
    app::UseInstalledAssets();
    return app::Run(options);
}
