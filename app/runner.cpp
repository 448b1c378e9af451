#include "app/runner.h"

#include "app/platform.h"
#include "toolkit/register.h"
#include "toolkit/sheduler.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace app {

void DeclareFlags(engine::CommandLine& cli) {
    cli.Declare({"--headless", "", "no window, no audio device, fixed 1/60 s frames"});
    cli.Declare({"--data-dir", "DIR", "where the store, logs and sinks live"});
    cli.Declare({"--offline", "", "report the device as unreachable"});
    cli.Declare({"--seed", "N", "seed every random draw so a run repeats exactly"});
    cli.Declare({"--scene", "NAME", "start in this scene"});
    cli.Declare({"--frames", "N", "stop after N frames"});
    cli.Declare({"--max-frames", "N", "stop after at most N frames"});
    cli.Declare({"--report", "FILE", "write a JSON report at exit"});
    cli.Declare({"--help", "", "print this text"});
}

bool ReadOptions(const engine::CommandLine& cli, RunOptions& o, std::string& error) {
    o.headless = cli.Has("--headless");
    o.offline = cli.Has("--offline");
    o.dataDir = cli.Get("--data-dir").value_or("");
    o.scene = cli.Get("--scene").value_or("");
    o.reportFile = cli.Get("--report").value_or("");
    if (auto v = cli.GetInt("--seed", error)) o.seed = static_cast<unsigned long long>(*v);
    if (auto v = cli.GetInt("--frames", error)) o.frames = *v;
    if (auto v = cli.GetInt("--max-frames", error)) o.maxFrames = *v;
    if (error.empty() && (o.frames == 0 || o.maxFrames == 0))
        error = "--frames and --max-frames need a positive N";
    return error.empty();
}

int Run(const RunOptions& options) {
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec) {
            engine::Log::Error("cannot create the data directory ", options.dataDir, ": ", ec.message());
            return 1;
        }
    }
    engine::WorldDef def;
    def.headless = options.headless;
    def.seed = options.seed;
    engine::World world(def);
    Platform platform(world, {options.dataDir, options.offline, options.headless});
    RegisterToolkitComponents();
    Core::Sheduler::Init();

    std::string scene = options.scene.empty() ? "Empty" : options.scene;
    engine::Report::SetProvider("scene", [] { return engine::SceneManager::GetActiveScene().Name(); });
    engine::Report::SetProvider("frame", [] { return engine::Time::FrameCount(); });
    engine::Report::SetProvider("log", [] { return engine::Log::Tail(200); });

    if (!engine::SceneManager::LoadSceneNow(scene)) {
        engine::Log::Error("cannot start: scene '", scene, "' is missing or broken");
        if (!options.reportFile.empty()) engine::Report::WriteTo(options.reportFile);
        return 3;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frameBudget = std::chrono::microseconds(16667);
    long long frames = 0;
    while (!world.QuitRequested()) {
        double real = 1.0 / 60.0;
        if (!options.headless) {
            auto now = Clock::now();
            real = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world.Frame(real);
        ++frames;
        if (options.frames > 0 && frames >= options.frames) break;
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        if (!options.headless) std::this_thread::sleep_until(last + frameBudget);
    }
    world.NotifyQuit();
    if (!options.reportFile.empty() && !engine::Report::WriteTo(options.reportFile)) return 1;
    return 0;
}

} // namespace app
