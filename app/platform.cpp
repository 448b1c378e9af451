/*
 * Ties process-wide services to the lifetime of one run. The constructor applies the settings,
 * then hooks up the signals, the world and the `prefs` report; the destructor undoes those hooks
 * and closes the store. A signal only raises a flag, which BeginFrame turns into a quit request
 * inside the frame loop.
 */
#include "app/platform.h"

#include "engine/core/log.h"
#include "engine/core/report.h"
#include "engine/core/world.h"
#include "engine/device/open_url.h"
#include "engine/device/reachability.h"
#include "engine/net/http.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"

#include <atomic>
#include <csignal>

namespace app {
namespace {

std::atomic<bool> gTerminate{false};

// Only an atomic flag is touched here, because logging or quitting is not permitted work inside a
// signal handler.
extern "C" void OnTerminateSignal(int) {
    gTerminate = true;
}

engine::Json StoreValueJson(const engine::StoreValue& value) {
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

} // namespace

Platform::Platform(engine::World& world, const PlatformDef& def) : world_(world) {
    if (!def.dataDir.empty()) engine::DataDir::Set(def.dataDir);
    engine::Device::SetForcedOffline(def.offline);
    if (def.headless) engine::Device::SetUrlOpener("");
    // A flag left over from an earlier run would make this one quit on its first frame.
    gTerminate = false;
    std::signal(SIGINT, OnTerminateSignal);
    std::signal(SIGTERM, OnTerminateSignal);
    world_.AddSystem(this);
    engine::Report::SetProvider("prefs", [] {
        engine::Json prefs = engine::Json::object();
        for (const auto& [key, value] : engine::Store::Instance().Entries())
            prefs[key] = StoreValueJson(value);
        return prefs;
    });
}

Platform::~Platform() {
    world_.RemoveSystem(this);
    // The `prefs` provider reads the store, so it is removed before the store closes.
    engine::Report::RemoveProvider("prefs");
    engine::Store::CloseInstance();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void Platform::BeginFrame() {
    engine::HttpClient::Instance().Poll();
    if (gTerminate.exchange(false)) {
        engine::Log::Info("Termination signal: quitting");
        world_.RequestQuit();
    }
}

void Platform::OnQuit() {
    engine::Store::Instance().Flush();
}

} // namespace app
