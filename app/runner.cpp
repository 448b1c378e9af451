/*
 * Declares the command-line flags, checks their values into RunOptions, and drives one run from
 * set-up through the frame loop to an exit code. DeclareFlags comes before parsing and ReadOptions
 * after it; Run expects options that ReadOptions accepted and does not repeat most of its checks.
 * Run builds its systems as local objects around one world, loads the first scene, and steps the
 * world until a quit, a frame limit or a wanted game state. After that it notifies the systems,
 * writes the requested files and picks the exit code.
 */
#include "app/runner.h"

#include "app/collection_setup.h"
#include "app/platform.h"
#include "app/register_all.h"
#include "app/services_setup.h"
#include "app/shell.h"
#include "app/window_memory.h"
#include "game/progression/system_variables.h"
#include "services/services_host.h"
#include "toolkit/sheduler.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/net/url_text.h"
#include "engine/physics/physics_system.h"
#include "engine/render/display.h"
#include "engine/render/raster_cache.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/automation_hook.h"
#include "game/progression/system_variables.h"
#include "toolkit/sound_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <thread>

using game::progression::SystemVariables;

namespace app {
namespace {
// Run's other codes are 0 for success, 1 for a failed set-up step or output file, 2 for a refused
// script or level, 3 for a catalogue or scene that could not be used, and 4 when the --until state
// was not reached.
constexpr int kExitDataDirInUse = 5;
constexpr int kExitNotSaved = 6;
} // namespace

// The second field names the flag's value in the usage text. Flags that leave it empty are
// switches, read by their presence alone.
void DeclareFlags(engine::CommandLine& cli) {
    cli.Declare({"--headless", "", "no window, no audio device, fixed 1/60 s frames"});
    cli.Declare({"--data-dir", "DIR", "where the store, logs and sinks live"});
    cli.Declare({"--offline", "", "report the device as unreachable"});
    cli.Declare({"--dev", "", "developer mode: owner mode on (the W key wins, developer switches)"});
    cli.Declare({"--seed", "N", "seed every random draw so a run repeats exactly"});
    cli.Declare({"--scene", "NAME", "start in this scene"});
    cli.Declare({"--frames", "N", "stop after N frames"});
    cli.Declare({"--max-frames", "N", "stop after at most N frames"});
    cli.Declare({"--kill-after", "N",
                 "end the process with SIGKILL right after frame N, as a phone does (crash tests)"});
    cli.Declare({"--report", "FILE", "write a JSON report at exit"});
    cli.Declare({"--script", "FILE", "timed input, JSON Lines"});
    cli.Declare({"--screenshot", "FILE", "write a PNG of the last frame at exit"});
    cli.Declare({"--screenshots", "DIR", "write a PNG every N frames (with --every N) into DIR"});
    cli.Declare({"--every", "N", "the period of --screenshots in frames"});
    cli.Declare({"--level", "N", "start the GamePlay scene at level N (unlocking up to it)"});
    cli.Declare({"--replay", "KIND", "replay the level's shipped solution or fail script (solution|fail)"});
    cli.Declare({"--until", "STATE", "stop when the game state becomes STATE (SETUP, PLAY, WIN, LOSE)"});
    cli.Declare({"--list-levels", "", "print the level catalogue, one JSON object a line, and exit"});
    cli.Declare({"--ads", "MODE", "the stand-in advertisement network: ready, unavailable or fail"});
    cli.Declare({"--services", "URL", "where the online services are (default: the local services server)"});
    cli.Declare({"--clock", "ISO-8601",
                 "start the device and trusted clocks at this UTC time (2027-01-05T10:00:00)"});
    cli.Declare({"--version", "", "print the version and exit"});
    cli.Declare({"--help", "", "print this text"});
}

namespace {

// Why an http(s) address cannot be reached as written, or empty: its host must be there (an IPv6 one
// closed by "]") and its port, when given, a number from 1 to 65535.
std::string AddressFault(std::string_view url) {
    if (!engine::IsHttpUrl(url)) return "it is not an http(s) address";
    url.remove_prefix(url.find("://") + 3);
    std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        // A bracketed host is taken apart first because its own colons would mislead the search
        // for the port below. "[::1]:8080" gives `close` 4, `rest` ":8080" and port "8080".
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return "its IPv6 host has no closing ']'";
        if (close == 1) return "it names no host";
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':')
            return "its host is followed by '" + std::string(rest) + "'";
        if (!rest.empty()) port = rest.substr(1);
        // Nothing after the bracket means no port was given, which is fine. A lone ":" leaves the
        // port empty and is refused below.
        if (rest.empty()) return {};
    } else {
        std::size_t colon = authority.find(':');
        // Without a colon, `colon` is npos and the whole authority counts as the host. ":8080" has
        // an empty host and is refused.
        if (authority.substr(0, colon).empty()) return "it names no host";
        if (colon == std::string_view::npos) return {};
        port = authority.substr(colon + 1);
    }
    int number = 0;
    // from_chars stops at the first character that is no digit, so "80x" is caught by comparing
    // `end`. A number too large for an int sets `fault`, and "-5" parses but falls below 1.
    auto [end, fault] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || fault != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535)
        return "its port must be a number from 1 to 65535";
    return {};
}

} // namespace

// `error` must be empty on entry, since the result is just whether it still is. On false `o` may
// be only partly filled and should not be used.
bool ReadOptions(const engine::CommandLine& cli, RunOptions& o, std::string& error) {
    o.headless = cli.Has("--headless");
    o.offline = cli.Has("--offline");
    o.dataDir = cli.Get("--data-dir").value_or("");
    o.scene = cli.Get("--scene").value_or("");
    o.reportFile = cli.Get("--report").value_or("");
    o.script = cli.Get("--script").value_or("");
    o.screenshot = cli.Get("--screenshot").value_or("");
    o.screenshotsDir = cli.Get("--screenshots").value_or("");
    // Values that do not fit the option are refused here, before any narrowing could change them.
    auto inRange = [&](const char* flag, long long v, long long lo, long long hi) {
        // An earlier error is kept and also makes the result false, so the first message is the
        // one shown and the option is left unset.
        if (error.empty() && (v < lo || v > hi))
            error = std::string(flag) + " needs N from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", not " + std::to_string(v);
        return error.empty();
    };
    // Without this limit --every 4294967297 would pass as positive and then narrow to 1.
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    if (auto v = cli.GetInt("--every", error); v && inRange("--every", *v, 1, kIntMax))
        o.every = static_cast<int>(*v);
    if (error.empty() && !o.screenshotsDir.empty() && o.every <= 0)
        error = "--screenshots needs --every N with N > 0";
    if (auto v = cli.GetInt("--level", error); v && inRange("--level", *v, 1, kIntMax))
        o.level = static_cast<int>(*v);
    o.replay = cli.Get("--replay").value_or("");
    o.until = cli.Get("--until").value_or("");
    o.listLevels = cli.Has("--list-levels");
    o.dev = cli.Has("--dev");
    o.ads = cli.Get("--ads").value_or("");
    o.services = cli.Get("--services").value_or("");
    // Needed only as the place ParseAdsMode writes to; the options keep the mode as text.
    services::AdsMode adsMode;
    if (error.empty() && !o.ads.empty() && !services::ParseAdsMode(o.ads, adsMode))
        error = "--ads takes ready, unavailable or fail, not '" + o.ads + "'";
    // The fault is assigned inside the condition, so the address is examined only when one was
    // given and no earlier check failed; the message then ends with the reason.
    if (std::string fault;
        error.empty() && !o.services.empty() && !(fault = AddressFault(o.services)).empty())
        error = "--services takes an http(s) address, not '" + o.services + "': " + fault;
    o.clock = cli.Get("--clock").value_or("");
    // Asks whether the flag is present, not whether it has text, so an empty value is refused as
    // well instead of leaving the clocks at real time.
    if (error.empty() && cli.Has("--clock") && !ParseClock(o.clock))
        error = "--clock takes an ISO 8601 UTC time of exactly the form 2027-01-05T10:00:00 in the years " +
                std::to_string(kClockFirstYear) + " to " + std::to_string(kClockLastYear) + ", not '" +
                o.clock + "'";
    if (error.empty() && !o.replay.empty() && o.replay != "solution" && o.replay != "fail")
        error = "--replay takes solution or fail, not '" + o.replay + "'";
    if (error.empty() && !o.replay.empty() && !o.script.empty())
        error = "--replay and --script cannot be combined";
    // Run compares the text with the current state's name. A misspelt state would never match, and
    // the run would go on to a limit or a quit.
    static const char* const kStates[] = {"NONE", "SETUP", "PLAY", "WIN", "LOSE"};
    if (error.empty() && !o.until.empty() &&
        std::find(std::begin(kStates), std::end(kStates), o.until) == std::end(kStates))
        error = "--until takes NONE, SETUP, PLAY, WIN or LOSE, not '" + o.until + "'";
    // Any integer is a valid seed, so there is no range check; a negative one wraps, -1 becoming
    // 18446744073709551615.
    if (auto v = cli.GetInt("--seed", error)) o.seed = static_cast<unsigned long long>(*v);
    constexpr long long kLongMax = std::numeric_limits<long long>::max();
    // 0 is refused here because Run takes a limit that is not above 0 as no limit at all.
    if (auto v = cli.GetInt("--frames", error); v && inRange("--frames", *v, 1, kLongMax)) o.frames = *v;
    if (auto v = cli.GetInt("--max-frames", error); v && inRange("--max-frames", *v, 1, kLongMax))
        o.maxFrames = *v;
    if (auto v = cli.GetInt("--kill-after", error); v && inRange("--kill-after", *v, 1, kLongMax))
        o.killAfter = *v;
    return error.empty();
}

namespace {

// Loads a script whose "click" lines press an interface button by its object path.
std::unique_ptr<engine::input::ScriptPlayer> LoadScript(const std::string& file, std::string& error) {
    auto script = engine::input::ScriptPlayer::Load(file, error);
    if (script)
        script->SetClickHandler([](const std::string& path) {
            // The event system is looked up at each click, not once at loading, because the script
            // is loaded before the first scene. A click that finds no button is logged and the
            // script goes on.
            engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
            if (!events || !events->ClickPath(path))
                engine::Log::Warning("Script click: no button at '", path, "'");
        });
    return script;
}

// Starts a level run's script when the level first reaches SETUP: the --script already loaded, or the
// level's shipped replay script of the --replay kind.
class LevelRunScript final : public engine::Object, public game::AutomationHook {
public:
    LevelRunScript(engine::input::InputSystem& input, std::string replay)
        : input_(input), replay_(std::move(replay)) {}

    void LevelSetUp() override {
        if (started_) return;
        // Set before any work, so a script that is missing or fails to load is not tried again
        // when the level returns to SETUP.
        started_ = true;
        if (replay_.empty()) {
            // A run with --level alone may have no script, and then there is nothing to start.
            if (input_.Script()) input_.Script()->Start();
            return;
        }
        std::string file = game::ReplayScriptFile(replay_), error;
        if (file.empty()) {
            // The failure is only logged: the run continues without replay input until something
            // else ends it.
            engine::Log::Error("Replay: this level ships no ", replay_, " script");
            return;
        }
        auto script = LoadScript(file, error);
        if (!script)
            engine::Log::Error("Replay: ", error);
        else
            input_.SetScript(std::move(script), true);
    }

private:
    // Not owned; Run declares the input system before this object, so it is destroyed after it.
    engine::input::InputSystem& input_;
    std::string replay_;
    bool started_ = false;
};

} // namespace

// Early returns unwind the locals in reverse order. The platform is made right after the world, so
// it outlives the display, input and audio, and its destructor closes the store and gives up the
// data directory even when start-up fails halfway.
int Run(const RunOptions& options) {
    // Pictures rasterised by an earlier start are read back from the data directory.
    if (!options.listLevels)
        engine::render::SetRasterCacheDirectory(
            (options.dataDir.empty() ? engine::DataDir::Get() : std::filesystem::path(options.dataDir)) /
            "raster-cache");
    // A window's first frame draws pictures and text and its audio device opens before it: their
    // libraries are mapped on workers while the window and the first scene are made.
    if (!options.headless) {
        engine::render::Display::PreloadLibraries();
        engine::ui::Text::PreloadLibraries();
        engine::audio::AudioSystem::PreloadLibraries();
    }
    if (!options.dataDir.empty()) {
        // The error_code form reports a failure instead of throwing, and a directory that already
        // exists is not an error.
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
    // The clocks move before the platform, the services and the first scene are set up, so none of
    // those steps sees the real date first. Without --clock the text is empty, ParseClock gives
    // none, and real time stays.
    if (auto start = ParseClock(options.clock)) InstallClock(*start);
    Platform platform(world, {options.dataDir, options.offline, options.headless});
    // Listing the levels happens between this and the lock, so it also works while another game
    // holds the data directory.
    RegisterAllComponents();
    // The catalogue needs neither a window nor an audio device.
    if (options.listLevels) return game::ListLevels(std::cout) ? 0 : 3;
    // Two games on one data directory would each save over the other's progress.
    if (std::string error; !platform.LockDataDir(error)) {
        std::fprintf(stderr, "inkguard: %s\n", error.c_str());
        return kExitDataDirInUse;
    }
    // The first scene reads the store: its file (created and synced on a first start) opens meanwhile.
    engine::Store::OpenInstanceEarly();

    engine::physics::PhysicsSystem physics(world);
    engine::render::Display display({.headless = options.headless,
                                     .placement = options.headless ? std::nullopt : RememberedWindow(),
                                     .drawEveryFrame = false});
    if (!display.Ok()) {
        std::fprintf(stderr, "inkguard: %s\n", display.Error().c_str());
        return 1;
    }
    display.Install();
    engine::input::InputSystem input;
    input.Install();
    engine::audio::AudioSystem audio({.headless = options.headless});
    audio.Install();
    InstallShellSettings();
    // With --level or --replay a script counts its frames from the moment the level reaches SETUP.
    bool levelRun = options.level > 0 || !options.replay.empty();
    if (!options.script.empty()) {
        std::string error;
        auto script = LoadScript(options.script, error);
        if (!script) {
            std::fprintf(stderr, "inkguard: %s\n", error.c_str());
            return 2;
        }
        // An ordinary run starts its script now. A level run leaves it loaded but waiting for
        // LevelSetUp, so frames spent on the way to the level do not shift its timing.
        input.SetScript(std::move(script), !levelRun);
    }
    // Lives on Run's stack for the whole loop, since the installed hook refers to it by pointer.
    LevelRunScript levelScript(input, options.replay);
    if (levelRun)
        game::AutomationHook::Install(engine::Ref<game::AutomationHook>(&levelScript, &levelScript));
    if (options.level > 0) game::SetStartLevel(options.level);
    SystemVariables::IsHackOwner = options.dev;
    NTool::Sound::SoundManager::SetSettingReaders(&SystemVariables::IsSound, &SystemVariables::IsMusic);
    InstallServices(options);
    game::RegisterReportProviders();
    RegisterShellReport();
    InstallCollection();
    if (!options.screenshotsDir.empty()) display.ScreenshotEvery(options.screenshotsDir, options.every);
    Core::Sheduler::Init();

    // A run told to play a level starts in the play scene; otherwise the game starts as a player's does.
    std::string scene = !options.scene.empty() ? options.scene : levelRun ? game::kFirstScene : "Menu";
    // The providers are functions because the report is written later and should show the state of
    // that moment. They are set before the scene loads, so the report of a failed start has the
    // log's tail too.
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
    bool untilReached = false;
    while (!world.QuitRequested()) {
        // Headless frames have a fixed length, so results do not depend on the machine's speed. A
        // window uses the measured time since the previous frame began, including its sleep.
        double real = 1.0 / 60.0;
        if (!options.headless) {
            auto now = Clock::now();
            real = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world.Frame(real);
        ++frames;
        // The frame is already counted, so --kill-after 1 strikes after the first frame. SIGKILL
        // cannot be caught: no destructor and no flush at quit runs, and only what was already
        // committed remains.
        if (frames == options.killAfter) std::raise(SIGKILL);
        // ReadOptions cannot know how many levels the catalogue has, so a number beyond it shows
        // up only once frames run. This return skips the quit notice, the report and the
        // screenshot.
        if (game::StartLevelRefused()) {
            std::fprintf(stderr, "inkguard: --level %d is not a level of the catalogue\n", options.level);
            return 2;
        }
        if (options.frames > 0 && frames >= options.frames) break;
        if (!options.until.empty() && game::CurrentGameStateName() == options.until) {
            untilReached = true;
            break;
        }
        // Tested after --until, so a state reached in the last allowed frame still counts: with
        // --max-frames 100, WIN in frame 100 is a success.
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        // `last` is when this frame began, so a frame of 5 ms sleeps for about 11.7 ms. One longer
        // than the budget does not sleep, and the lost time is not made up by shorter frames.
        if (!options.headless) std::this_thread::sleep_until(last + frameBudget);
    }
    RememberWindow(display);
    // Has to come before SaveFailed is asked below, because Platform::OnQuit does the last flush
    // and sets that result.
    world.NotifyQuit();
    bool ok = true;
    // `&=` does not short-circuit, so the report is still written when the screenshot failed.
    if (!options.screenshot.empty()) ok &= display.Screenshot(options.screenshot);
    if (!options.reportFile.empty()) ok &= engine::Report::WriteTo(options.reportFile);
    if (int failed = display.ScreenshotFailures(); failed > 0) {
        std::fprintf(stderr, "inkguard: %d screenshot(s) could not be written (see the log)\n", failed);
        ok = false;
    }
    // Lost progress outranks the other failures: its code is returned even when an output file
    // failed or the --until state was missed.
    if (platform.SaveFailed()) {
        std::fprintf(stderr, "inkguard: this session's progress could not be saved (see the log)\n");
        return kExitNotSaved;
    }
    if (!ok) return 1;
    // Also reached when the player quits or a frame limit ends the loop before the state came up.
    if (!options.until.empty() && !untilReached) {
        std::fprintf(stderr, "inkguard: the game state never became %s (it is %s after %lld frames)\n",
                     options.until.c_str(), game::CurrentGameStateName().c_str(), frames);
        return 4;
    }
    return 0;
}

} // namespace app
