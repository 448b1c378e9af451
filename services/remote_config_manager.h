#pragma once
// RemoteConfigManager: the current remote configuration, never absent. The first read takes the document
// cached under "sc_remote_config", or the built-in defaults when there is none or it does not parse (the
// defaults are then stored in its place). A fetched document replaces it and is cached (without a flush).

#include "services/data_remote.h"

#include <optional>
#include <string>

namespace services {

/// The remote configuration in force.
class RemoteConfigManager {
public:
    /// Store key of the cached document.
    static inline const std::string REMOTE_CONFIG_KEY = "sc_remote_config";

    /// The current document (from memory, the store or the defaults).
    static const RemoteConfigData& Config();
    /// Replaces the document and caches its JSON.
    static void SetConfig(const RemoteConfigData& config);
    /// Forgets the document in memory; the next read goes to the store again (tests, restarts).
    static void Forget();

private:
    static inline std::optional<RemoteConfigData> _remoteConfigData;
};

} // namespace services
