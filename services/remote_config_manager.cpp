#include "services/remote_config_manager.h"

#include "engine/net/json.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

const RemoteConfigData& RemoteConfigManager::Config() {
    if (_remoteConfigData) return *_remoteConfigData;
    if (RWPlayerPrefs::HasKey(REMOTE_CONFIG_KEY)) {
        std::string text = RWPlayerPrefs::GetString(REMOTE_CONFIG_KEY);
        if (auto stored = engine::ParseJsonAs<RemoteConfigData>(text, REMOTE_CONFIG_KEY)) {
            _remoteConfigData = *stored;
            return *_remoteConfigData;
        }
    }
    SetConfig(RemoteConfigData{});
    return *_remoteConfigData;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& config) {
    _remoteConfigData = config;
    RWPlayerPrefs::SetString(REMOTE_CONFIG_KEY, engine::Json(config).dump());
}

void RemoteConfigManager::Forget() {
    _remoteConfigData.reset();
}

} // namespace services
