#pragma once
// The platform services a run needs besides the object model: the data directory and its store, the
// HTTP client's per-frame poll, device reachability, and a clean quit on SIGINT/SIGTERM. One Platform
// lives for the whole run; its destructor flushes the store.

#include "engine/core/system.h"

#include <string>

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

    /// Polls the network and turns a termination signal into a quit request.
    void BeginFrame() override;
    /// Flushes the store when the game quits.
    void OnQuit() override;

private:
    engine::World& world_;
};

} // namespace app
