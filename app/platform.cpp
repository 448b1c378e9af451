#include "app/platform.h"

#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/world.h"
#include "engine/device/open_url.h"
#include "engine/device/reachability.h"
#include "engine/net/http.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::atomic<bool> gTerminate{false};
// When the last termination signal arrived, in steady-clock ticks (0: none waiting).
std::atomic<SteadyClock::rep> gTerminateAt{0};

extern "C" void OnTerminateSignal(int) {
    gTerminate = true;
    SteadyClock::rep expected = 0;
    gTerminateAt.compare_exchange_strong(expected, SteadyClock::now().time_since_epoch().count());
}

// A signal is answered between frames. A frame that does not end (a physics step gone wild, a huge
// teardown) would make the process ignore it; past this grace the process ends without the quit, and
// keeps what every earlier frame committed.
constexpr auto kTerminateGrace = std::chrono::seconds(2);
constexpr int kExitStuckOnSignal = 143;

// How long a flush at quit keeps trying against a busy file or a full disk.
constexpr auto kQuitFlushWait = std::chrono::milliseconds(1000);

engine::Json StoreValueJson(const engine::StoreValue& value) {
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

} // namespace

Platform::Platform(engine::World& world, const PlatformDef& def) : world_(world), headless_(def.headless) {
    if (!def.dataDir.empty()) engine::DataDir::Set(def.dataDir);
    engine::Device::SetForcedOffline(def.offline);
    if (def.headless) engine::Device::SetUrlOpener("");
    gTerminate = false;
    gTerminateAt = 0;
    std::signal(SIGINT, OnTerminateSignal);
    std::signal(SIGTERM, OnTerminateSignal);
    world_.AddSystem(this);
    engine::Report::SetProvider("prefs", [] {
        engine::Json prefs = engine::Json::object();
        for (const auto& [key, value] : engine::Store::Instance().Entries())
            prefs[key] = StoreValueJson(value);
        return prefs;
    });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(watchMutex_);
        // Woken at once when the platform goes, so quitting never waits out a sleep.
        while (
            !watchWake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopWatch_.load(); })) {
            SteadyClock::rep at = gTerminateAt;
            if (at != 0 &&
                SteadyClock::now() - SteadyClock::time_point(SteadyClock::duration(at)) > kTerminateGrace) {
                // The main thread is inside a frame; nothing but a raw write is safe here.
                static const char kLine[] =
                    "inkguard: a frame did not end within 2 s of a termination signal; "
                    "quitting without the last frame's changes\n";
                [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
                std::_Exit(kExitStuckOnSignal);
            }
        }
    });
}

Platform::~Platform() {
    world_.RemoveSystem(this);
    engine::Report::RemoveProvider("prefs");
    engine::Store::CloseInstance();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    {
        std::lock_guard lock(watchMutex_);
        stopWatch_ = true;
    }
    watchWake_.notify_all();
    watchdog_.join();
    if (lockFd_ >= 0) close(lockFd_); // releases the data directory
}

bool Platform::LockDataDir(std::string& error) {
    std::filesystem::path file = engine::DataDir::Get() / "inkguard.lock";
    lockFd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        // A directory we cannot write to cannot be shared either; the store says what it can do there.
        engine::Log::Warning("Cannot lock the data directory ", file.parent_path().string(), "; playing on");
        return true;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    close(lockFd_);
    lockFd_ = -1;
    error = "the data directory " + file.parent_path().string() +
            " is in use by another running game; close it first or choose another --data-dir";
    return false;
}

void Platform::BeginFrame() {
    engine::HttpClient::Instance().Poll();
    if (gTerminate.exchange(false)) {
        gTerminateAt = 0;
        engine::Log::Info("Termination signal: quitting");
        world_.RequestQuit();
    }
}

void Platform::EndFrame() {
    engine::Store* store = engine::Store::OpenedInstance();
    if (!store) return;
    store->CommitInBackground();
    if (headless_) store->WaitForCommit();
}

void Platform::OnQuit() {
    engine::Store& store = engine::Store::Instance();
    if (!store.IsPersistent()) {
        // A store that could not open its file for writing (a full disk, a read-only directory) said so
        // when it opened; the exit says it too.
        saveFailed_ = true;
        engine::Log::Error("Store: saving was off; this session's progress is not in ",
                           store.Path().string());
        return;
    }
    auto deadline = SteadyClock::now() + kQuitFlushWait;
    bool saved = store.Flush();
    while (!saved && SteadyClock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        saved = store.Flush();
    }
    saveFailed_ = !saved;
    if (saveFailed_)
        engine::Log::Error("Store: ", store.PendingCount(), " changes of this session could not be saved to ",
                           store.Path().string());
}

} // namespace app
