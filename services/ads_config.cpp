/*
 * Decides which interstitial opportunities really show an advertisement. GetConfig picks the mode
 * and limits from the remote configuration, Update runs the clock of time mode, and
 * CheckShowInterAds applies the rules and calls the facade.
 */
#include "services/ads_config.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/developer_switches.h"
#include "services/net_manager.h"
#include "services/qn_interface.h"
#include "services/remote_config_manager.h"
#include "services/user_type.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

void AdsConfig::Awake() {
    VSDK_PersistentSingleton<AdsConfig>::Awake();
    // Only the registered singleton subscribes; another copy would answer the callback too.
    if (instance.Get() != this) return;
    TQNetWork::NetManager::OnCallback.Subscribe(Core::Delegate<>(this, &AdsConfig::GetConfig));
}

void AdsConfig::OnDestroy() {
    TQNetWork::NetManager::OnCallback.Unsubscribe(Core::Delegate<>(this, &AdsConfig::GetConfig));
    if (instance.Get() == this) instance.Reset();
}

void AdsConfig::GetConfig() {
    const DataRemote& remote = RemoteConfigManager::Config().data;
    switch (services::StoredUserType()) {
    case USER_TYPE::Ads_TimeAutoShow_RV1:
        timeAutoShowAds = remote.TimeAutoShowRewardVideo1();
        break;
    case USER_TYPE::Ads_TimeAutoShow_RV3:
        timeAutoShowAds = remote.TimeAutoShowRewardVideo3();
        break;
    case USER_TYPE::Ads_TimeAutoShow_RV5:
        timeAutoShowAds = remote.TimeAutoShowRewardVideo5();
        break;
    case USER_TYPE::DEFAULT:
        timeAutoShowAds = remote.InterTimeAutoShow();
        break;
    }
    levelStartShowAds = remote.InterStartShow();
    indexShowAds = remote.InterStepShow();
    // New settings start a fresh interval and drop an advertisement that was already due.
    timer = 0;
    isShowing = false;
    isAutoShowAds = timeAutoShowAds > 0;
}

void AdsConfig::Update() {
    // isShowing means "due", not "on screen". The clock stands still while it is set, so unused
    // opportunities do not pile up. With timeAutoShowAds at 30, the flag rises after 30 seconds
    // and waits for the next CheckShowInterAds.
    if (!isAutoShowAds || isShowing) return;
    timer += engine::Time::DeltaTime();
    if (timer >= static_cast<float>(timeAutoShowAds)) {
        isShowing = true;
        timer = 0;
    }
}

void AdsConfig::CheckShowInterAds(const std::string& where, int level) {
    if (services::DeveloperSwitches::OwnerMode() || level < levelStartShowAds) return;
    QN_Interface* facade = QN_Interface::Current();
    if (!isAutoShowAds) {
        // With indexShowAds at 3, counts 1 and 2 return here; count 3 passes and goes back to 0.
        if (RWPlayerPrefs::GetInt(services::AdsKeys::KEY_COUNT_SHOW_INTER, 0) < indexShowAds) return;
        RWPlayerPrefs::SetInt(services::AdsKeys::KEY_COUNT_SHOW_INTER, 0);
        engine::Log::Info("Show inter");
        if (facade) facade->ShowInterAds(where, level);
        return;
    }
    if (!isShowing) return;
    engine::Log::Info("Show inter auto");
    if (facade) facade->ShowInterAds(where, level);
    // Clearing the flag lets Update start timing the next interval.
    isShowing = false;
}

} // namespace services
