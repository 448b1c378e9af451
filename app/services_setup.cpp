#include "app/services_setup.h"

#include "app/runner.h"
#include "app/ui_home.h"
#include "app/ui_update.h"
#include "app/update_controller.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"
#include "services/ads_entry_points.h"
#include "services/log_manager.h"
#include "services/qn_interface.h"
#include "services/qn_push_more_games.h"
#include "services/remote_config_manager.h"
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
    // The shell's panels: the update check reads the remote configuration, the update request opens the
    // store page and the home screen's more-games button opens the maker's list.
    UpdateController::SetVersionNewReader([] { return RemoteConfigManager::Config().data.Version(); });
    UIUpdate::SetStoreOpener([] {
        if (QN_Interface* facade = QN_Interface::current.Get()) facade->OpenUpdate();
    });
    UIHome::SetMoreGameHandler([] {
        if (QN_PushMoreGames* promotion = QN_PushMoreGames::current.Get()) promotion->OnClickMoreGame();
    });
    // The game's level enumerations carry the same values as the event log's.
    LevelLog::SetLevelLogSender([](const LevelLogRecord& r) {
        LogManager::LogLevel(r.level, static_cast<TQNetWork::LevelDifficulty>(r.difficulty), r.duration,
                             static_cast<TQNetWork::PassLevelStatus>(r.status), r.where);
    });
}

} // namespace app
