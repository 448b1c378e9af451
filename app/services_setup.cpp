#include "app/services_setup.h"

#include "app/runner.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"
#include "services/ads_entry_points.h"
#include "services/log_manager.h"
#include "services/services_host.h"

namespace app {

void InstallServices(const RunOptions& options) {
    services::ServicesDef def;
    def.servicesUrl = options.services;
    if (!options.ads.empty()) services::ParseAdsMode(options.ads, def.ads);
    def.headless = options.headless;
    services::Install(def);

    AdsEntryPoints::ownerMode = [] { return SystemVariables::IsHackOwner; };
    AdsEntryPoints::onMediation = [] { return SystemVariables::IsOnMediation(); };
    SystemVariables::SetAdsHandlers({.showInter = AdsEntryPoints::ShowInter,
                                     .showRewardAds = AdsEntryPoints::ShowRewardAds,
                                     .showAOA = AdsEntryPoints::ShowAOA,
                                     .updateUserType = AdsEntryPoints::UpdateUserType});
    // The game's level enumerations carry the same values as the event log's.
    LevelLog::SetLevelLogSender([](const LevelLogRecord& r) {
        LogManager::LogLevel(r.level, static_cast<TQNetWork::LevelDifficulty>(r.difficulty), r.duration,
                             static_cast<TQNetWork::PassLevelStatus>(r.status), r.where);
    });
}

} // namespace app
