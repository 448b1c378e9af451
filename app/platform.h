#pragma once
// The platform services a run needs besides the object model: the data directory (held by one running
// game at a time) and its store, the HTTP client's per-frame poll, device reachability, and a clean quit
// on SIGINT/SIGTERM. One Platform lives for the whole run.
//
// Progress is written as it is made: at the end of every frame in which a key changed, the store
// commits on a worker (headless runs wait for it, so that every run repeats exactly); quitting flushes
// what is left, retrying for about a second when the file is busy or the disk is full.

#include "engine/core/system.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class World;
}

namespace app {

/// Settings of the platform layer for one run.
struct PlatformDef {
    std::string dataDir; // empty: $XDG_DATA_HOME/inkguard
    bool offline = false;
    bool headless = false; // addresses are logged, never opened in a browser
};

/// Installs the platform services into a world for the length of a run.
class Platform final : public engine::System {
public:
    Platform(engine::World& world, const PlatformDef& def);
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Takes the data directory for this process's life; false with `error` set when another running
    /// game holds it.
    bool LockDataDir(std::string& error);
    /// Polls the network and turns a termination signal into a quit request.
    void BeginFrame() override;
    /// Starts committing the frame's changes to the store.
    void EndFrame() override;
    /// Flushes the store when the game quits, retrying within a bounded wait.
    void OnQuit() override;
    /// True when the last flush at quit failed: progress of this session is not on disk.
    bool SaveFailed() const { return saveFailed_; }

private:
    engine::World& world_;
    bool headless_;
    bool saveFailed_ = false;
    int lockFd_ = -1;
    std::atomic<bool> stopWatch_{false};
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    std::thread watchdog_;
};

} // namespace app
