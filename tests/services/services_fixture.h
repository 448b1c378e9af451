#pragma once
// A services run in miniature: a fresh data directory and store, a world, the advertisement network
// answering at once, and every process-wide service state back at its start.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/analytics.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "engine/ui/register.h"
#include "services/ads_config.h"
#include "services/ads_entry_points.h"
#include "services/config_sdk.h"
#include "services/developer_switches.h"
#include "services/event_outbox.h"
#include "services/icon_download.h"
#include "services/more_games_list.h"
#include "services/net_manager.h"
#include "services/push_controller.h"
#include "services/qn_ads.h"
#include "services/qn_interface.h"
#include "services/qn_push_more_games.h"
#include "services/rate_controller.h"
#include "services/remote_config_manager.h"
#include "tests/engine/net/http_test_support.h"
#include "tests/support/installed_fake.h"
#include "tests/support/temp_dir.h"
#include "toolkit/rw_player_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace services_test {

using RW::Tools::RWPlayerPrefs;

/// Puts every process-wide piece of the services back to how a new run finds it.
inline void ResetServiceState() {
    engine::HttpClient::Instance().CancelAll();
    engine::HttpClient::Instance().Poll();
    engine::sdk::AdNetwork::Instance().Reset();
    engine::sdk::Analytics::JoinWorkers();
    engine::sdk::Analytics::SetAnalyticsCollectionEnabled(false);
    services::RemoteConfigManager::Forget();
    services::ConfigSdk::Reload();
    services::MoreGamesDownload::Forget();
    services::EventOutbox::Forget();
    services::ForgetIcons();
    TQNetWork::NetManager::Instance().Reset();
    services::RateController::LevelShowRate = 0;
    services::PushController::LevelShowPush = 0;
    services::PushController::IsWaitingRate = false;
    services::DeveloperSwitches::Install({});
}

/// Developer switches a test sets directly.
struct FakeDeveloperSwitches final : support::InstalledFake<services::DeveloperSwitches> {
    bool owner = false;
    bool mediation = false;
    bool IsHackOwner() const override { return owner; }
    bool IsOnMediation() const override { return mediation; }
};

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() {
        engine::Store::CloseInstance();
        engine::DataDir::Set(dir.Path());
        ResetServiceState();
        engine::ui::RegisterComponents();
        NewWorld();
    }
    ~ServicesFixture() override {
        world.reset();
        ResetServiceState();
        engine::Store::CloseInstance();
        engine::DataDir::Set({});
    }

    /// A new world, as at the start of a run (the store stays).
    void NewWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
    }
    /// Quits the run: flushes and closes the store; the next use opens it again.
    void Restart() {
        world.reset();
        engine::Store::CloseInstance();
        services::RemoteConfigManager::Forget();
        services::EventOutbox::Forget();
        world = std::make_unique<engine::World>();
    }
    /// The promotion data component with the remote configuration promoting `link`.
    services::QN_PushMoreGames* Promote(const std::string& link, const std::string& icon = "") {
        services::RemoteConfigData config;
        config.data.ANDROID_Push_LinkGame = link;
        config.data.ANDROID_Push_LinkIcon = icon;
        config.data.ANDROID_Push_NameGame = "  Pebble Stack ";
        services::RemoteConfigManager::SetConfig(config);
        if (!services::QN_PushMoreGames::Current())
            engine::GameObject::Create("Promotion")->AddComponent<services::QN_PushMoreGames>();
        services::QN_PushMoreGames::Current()->UpdatePromotion();
        return services::QN_PushMoreGames::Current();
    }
    /// Runs frames for `seconds` of game time.
    void Run(float seconds) { world->Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Polls the network and runs frames until `done` or `seconds` of real time passed.
    template <class F> bool RunUntil(F done, double seconds = 10.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::HttpClient::Instance().Poll();
            world->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    support::TempDir dir;
    std::unique_ptr<engine::World> world;
};

} // namespace services_test
