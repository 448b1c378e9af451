/*
 * Holds the configuration in an optional that is filled on first read and written through to the
 * player prefs at each replacement.
 */
#include "services/remote_config_manager.h"

#include "engine/net/json.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

// The reference points into the optional: SetConfig changes what it shows, and Forget leaves it
// dangling.
const RemoteConfigData& RemoteConfigManager::Config() {
    if (_remoteConfigData) return *_remoteConfigData;
    if (RWPlayerPrefs::HasKey(REMOTE_CONFIG_KEY)) {
        std::string text = RWPlayerPrefs::GetString(REMOTE_CONFIG_KEY);
        if (auto stored = ReadRemoteConfig(text, RemoteConfigData{}, REMOTE_CONFIG_KEY)) {
            _remoteConfigData = *stored;
            return *_remoteConfigData;
        }
    }
    SetConfig(RemoteConfigData{});
    return *_remoteConfigData;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& config) {
    _remoteConfigData = config;
    // With the `replace` handler, invalid UTF-8 in a string is substituted; the default handler
    // would make dump throw.
    RWPlayerPrefs::SetString(
        REMOTE_CONFIG_KEY, engine::Json(config).dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

void RemoteConfigManager::Forget() {
    _remoteConfigData.reset();
}

} // namespace services
