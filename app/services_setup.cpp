#include "app/services_setup.h"

#include "engine/net/http.h"

#include "app/runner.h"
#include "engine/core/report.h"
#include "engine/sdk/ad_network.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/win_prompts.h"
#include "game/progression/ads_service.h"
#include "game/progression/level_log_sender.h"
#include "game/progression/system_variables.h"
#include "services/ads_entry_points.h"
#include "services/config_sdk.h"
#include "services/developer_switches.h"
#include "services/log_manager.h"
#include "services/push_controller.h"
#include "services/qn_interface.h"
#include "services/rate_controller.h"
#include "services/remote_config_manager.h"
#include "services/services_host.h"
#include "toolkit/message_presenter.h"

#include <algorithm>
#include <array>

using game::gameplay::GamePlayController;
using game::gameplay::WinPrompts;
using game::progression::LevelLogRecord;
using game::progression::SystemVariables;
using services::AdsEntryPoints;
using services::DataRemote;
using services::LogManager;
using services::PushController;
using services::QN_Interface;
using services::RateController;
using services::RemoteConfigManager;

namespace app {
namespace {

// After a win: the rating prompt on the remote schedule, else the promotion of the remote promoted game.
class WinPromptsBridge final : public engine::Object, public WinPrompts {
public:
    Schedule RateSchedule() const override {
        const DataRemote& remote = RemoteConfigManager::Config().data;
        return {remote.RateStartShow(), remote.RateStepShow()};
    }
    Schedule PushSchedule() const override {
        const DataRemote& remote = RemoteConfigManager::Config().data;
        return {remote.PushStartShow(), remote.PushStepShow()};
    }
    bool RateDue(int level, Schedule s) override { return RateController::CheckShow(level, s.first, s.step); }
    bool PushDue(int level, Schedule s) override { return PushController::CheckShow(level, s.first, s.step); }
    void PushWaitsForRate() override { PushController::IsWaitingRate = true; }
    void PushOpening() override {
        if (QN_Interface* facade = QN_Interface::Current()) facade->isRateProgress = true;
    }
};

// The advertisement entry points of the game flow, answered by the services' advertisement layer.
class AdsBridge final : public engine::Object, public game::progression::AdsService {
public:
    void ShowInter(const std::string& where, int level) override { AdsEntryPoints::ShowInter(where, level); }
    bool IsRewardReady() const override { return AdsEntryPoints::IsRewardReady(); }
    void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) override {
        AdsEntryPoints::ShowRewardAds(std::move(callback), where, level);
    }
    void ShowAOA() override { AdsEntryPoints::ShowAOA(); }
    void UpdateUserType() override { AdsEntryPoints::UpdateUserType(); }
};

// The game's developer flags, as the advertisement rules read them.
class DeveloperSwitchesBridge final : public engine::Object, public services::DeveloperSwitches {
public:
    bool IsHackOwner() const override { return SystemVariables::IsHackOwner; }
    bool IsOnMediation() const override { return SystemVariables::IsOnMediation(); }
};

// Level records to the event log; the game's level enumerations carry the same values as the log's.
class LevelLogBridge final : public engine::Object, public game::progression::LevelLogSender {
public:
    void Send(const LevelLogRecord& r) override {
        LogManager::LogLevel(r.level, static_cast<TQNetWork::LevelDifficulty>(r.difficulty), r.duration,
                             static_cast<TQNetWork::PassLevelStatus>(r.status), r.where);
    }
};

// The services' popups thank the player through the play screen's message popup.
class PlayScreenMessages final : public engine::Object, public toolkit::MessagePresenter {
public:
    void ShowMessage(const std::string& title, const std::string& text) override {
        if (GamePlayController* controller = GamePlayController::Instance())
            controller->ShowMessage(title, text, {});
    }
};

// Install sets the one process-wide provider of each interface, so the bridges live as long as the
// process: a run installs them once, and a test that installs the services again gets the same ones.
template <class Bridge, class Interface> void InstallBridge() {
    static Bridge bridge;
    Interface::Install(engine::Ref<Interface>(&bridge, &bridge));
}

} // namespace

void InstallServices(const RunOptions& options) {
    services::ServicesDef def;
    def.servicesUrl = options.services;
    if (!options.ads.empty()) services::ParseAdsMode(options.ads, def.ads);
    def.headless = options.headless;
    services::Install(def);
    // The event log and the remote configuration talk to the services in the first frames: services
    // behind https have libcurl and its TLS stack mapped on a worker while the first scene is built, not
    // in the first frame. Plain-http services never need them; an offline run sends nothing, and a
    // headless one has no frame to keep smooth: they map them on first use, if ever.
    const services::ServiceEndpoints& e = services::ConfigSdk::endpoints();
    const bool tls =
        std::ranges::any_of(std::array{e.remoteConfigUrl, e.eventLogUrl, e.remoteApiUrl, e.moreGamesUrl},
                            [](const std::string& url) { return engine::HttpClient::NeedsLibraries(url); });
    if (!options.offline && !options.headless && tls) engine::HttpClient::PreloadLibraries();
    // Screens keep their buttons above the banner; scripts and tests read how much of the screen it takes.
    engine::Report::SetProvider(
        "bannerHeight", [] { return engine::Json(engine::sdk::AdNetwork::Instance().BannerScreenHeight()); });

    InstallBridge<DeveloperSwitchesBridge, services::DeveloperSwitches>();
    InstallBridge<AdsBridge, game::progression::AdsService>();
    InstallBridge<WinPromptsBridge, WinPrompts>();
    InstallBridge<PlayScreenMessages, toolkit::MessagePresenter>();
    InstallBridge<LevelLogBridge, game::progression::LevelLogSender>();
}

} // namespace app
