#include "app/services_setup.h"

#include "engine/net/http.h"

#include "app/runner.h"
#include "engine/core/report.h"
#include "engine/sdk/ad_network.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/win_prompts.h"
#include "game/progression/level_log.h"
#include "game/progression/system_variables.h"
#include "screens/ui_home.h"
#include "screens/ui_rate.h"
#include "screens/ui_update.h"
#include "screens/update_controller.h"
#include "services/ads_entry_points.h"
#include "services/log_manager.h"
#include "services/push_controller.h"
#include "services/qn_interface.h"
#include "services/qn_push_more_games.h"
#include "services/rate_controller.h"
#include "services/remote_config_manager.h"
#include "services/services_host.h"

namespace app {
namespace {

// After a win: the rating prompt on the remote schedule, else the promotion of the remote promoted game.
WinPrompts::Rules WinPromptRules() {
    using Schedule = WinPrompts::Schedule;
    return {
        .rate = {.schedule =
                     [] {
                         const DataRemote& remote = RemoteConfigManager::Config().data;
                         return Schedule{remote.RateStartShow(), remote.RateStepShow()};
                     },
                 .checkShow = [](int level,
                                 Schedule s) { return RateController::CheckShow(level, s.first, s.step); }},
        .push = {.schedule =
                     [] {
                         const DataRemote& remote = RemoteConfigManager::Config().data;
                         return Schedule{remote.PushStartShow(), remote.PushStepShow()};
                     },
                 .checkShow = [](int level,
                                 Schedule s) { return PushController::CheckShow(level, s.first, s.step); }},
        .pushWaitsForRate = [] { PushController::IsWaitingRate = true; },
        .pushOpening =
            [] {
                if (QN_Interface* facade = QN_Interface::current.Get()) facade->isRateProgress = true;
            },
    };
}

} // namespace

void InstallServices(const RunOptions& options) {
    // The event log and the remote configuration talk to the services in the first frames: libcurl and
    // its TLS stack are mapped on a worker while the first scene is built, not in the first frame.
    engine::HttpClient::PreloadLibraries();
    services::ServicesDef def;
    def.servicesUrl = options.services;
    if (!options.ads.empty()) services::ParseAdsMode(options.ads, def.ads);
    def.headless = options.headless;
    services::Install(def);
    // Screens keep their buttons above the banner; scripts and tests read how much of the screen it takes.
    engine::Report::SetProvider(
        "bannerHeight", [] { return engine::Json(engine::sdk::AdNetwork::Instance().BannerScreenHeight()); });

    AdsEntryPoints::ownerMode = [] { return SystemVariables::IsHackOwner; };
    AdsEntryPoints::onMediation = [] { return SystemVariables::IsOnMediation(); };
    SystemVariables::SetAdsHandlers({.showInter = AdsEntryPoints::ShowInter,
                                     .showRewardAds = AdsEntryPoints::ShowRewardAds,
                                     .showAOA = AdsEntryPoints::ShowAOA,
                                     .updateUserType = AdsEntryPoints::UpdateUserType});
    // The shell's panels: the update check reads the remote configuration, the update request opens the
    // store page and the home screen's more-games button opens the maker's list.
    screens::UpdateController::SetVersionNewReader(
        [] { return RemoteConfigManager::Config().data.Version(); });
    screens::UIUpdate::SetStoreOpener([] {
        if (QN_Interface* facade = QN_Interface::current.Get()) facade->OpenUpdate();
    });
    screens::UIHome::SetMoreGameHandler([] {
        if (QN_PushMoreGames* promotion = QN_PushMoreGames::current.Get()) promotion->OnClickMoreGame();
    });
    screens::UIHome::SetMoreGameIconCycler([](engine::Ref<engine::ui::Image> icon) {
        if (QN_PushMoreGames* promotion = QN_PushMoreGames::current.Get())
            promotion->RandomIconMoregame(std::move(icon));
    });
    WinPrompts::Install(WinPromptRules());
    screens::UIRate::SetMessageHandler([](const std::string& title, const std::string& text) {
        if (GamePlayController* controller = GamePlayController::Instance())
            controller->ShowMessage(title, text, {});
    });
    // The game's level enumerations carry the same values as the event log's.
    LevelLog::SetLevelLogSender([](const LevelLogRecord& r) {
        LogManager::LogLevel(r.level, static_cast<TQNetWork::LevelDifficulty>(r.difficulty), r.duration,
                             static_cast<TQNetWork::PassLevelStatus>(r.status), r.where);
    });
}

} // namespace app
