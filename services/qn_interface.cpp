/*
 * Forwards the screens' requests to whichever advertisement wrapper is current and to the store,
 * and does nothing harmful when no wrapper lives. Configuration values are copied at Start and
 * again whenever NetManager raises OnCallback. Two flags, isShowAOA and isRateProgress, hold back
 * the app-open advertisement, and named timers release them.
 */
#include "services/qn_interface.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/store_review.h"
#include "services/app_open_ad_manager.h"
#include "services/config_sdk.h"
#include "services/net_manager.h"
#include "services/qn_ads.h"
#include "services/remote_config_manager.h"
#include "toolkit/rw_player_prefs.h"

namespace services {

using RW::Tools::RWPlayerPrefs;

void QN_Interface::Awake() {
    if (current && current.Get() != this)
        engine::Destroy(GetGameObject());
    else
        current = engine::Ref<QN_Interface>(this);
    TQNetWork::NetManager::OnCallback.Subscribe(Core::Delegate<>(this, &QN_Interface::DoneRemoteSettings));
}

void QN_Interface::Start() {
    // Picks up a configuration that is already in place, without waiting for the next event.
    DoneRemoteSettings();
}

void QN_Interface::OnDestroy() {
    // The event is static and outlives this component; a subscription left behind would call into
    // a destroyed object.
    TQNetWork::NetManager::OnCallback.Unsubscribe(Core::Delegate<>(this, &QN_Interface::DoneRemoteSettings));
    if (current.Get() == this) current.Reset();
}

void QN_Interface::DoneRemoteSettings() {
    dataRemote = RemoteConfigManager::Config().data;
}

void QN_Interface::ShowInterAds(const std::string& /*where*/, int /*level*/) {
    if (QN_Ads* ads = QN_Ads::Current()) ads->ShowInterstitial();
}

bool QN_Interface::IsRewardReady() const {
    const QN_Ads* ads = QN_Ads::Current();
    return ads && ads->IsRewardReady();
}

void QN_Interface::ShowRewardAds(const std::string& /*where*/, int /*level*/,
                                 std::function<void(bool)> callback) {
    // Without a wrapper the callback is dropped uncalled, just as ShowRewardedAd does when no
    // video is ready.
    if (QN_Ads* ads = QN_Ads::Current())
        ads->ShowRewardedAd(std::move(callback));
    else
        engine::Log::Info("Show Reward Ads : Not Ready");
}

void QN_Interface::ShowBanner() {
    if (QN_Ads* ads = QN_Ads::Current()) ads->ShowBanner();
}

void QN_Interface::DestroyBanner() {
    if (QN_Ads* ads = QN_Ads::Current()) ads->HideBanner();
}

void QN_Interface::ShowAppOpenAd() {
    if (RWPlayerPrefs::GetInt("FirstPlay", 0) == 0) {
        engine::Log::Info("First play : not show AOA");
        // Written at once, so only the first call is skipped; the next return from the background
        // goes on to the flag checks.
        RWPlayerPrefs::SetInt("FirstPlay", 1);
        return;
    }
    if (!isShowAOA || isRateProgress) {
        engine::Log::Info("AOA held: ",
                          !isShowAOA ? "a rating or promotion popup opened" : "rating in progress");
        return;
    }
    Invoke("ShowAdIfAvailable", 1.0f, [] {
        // Looked up when the delay ends, since the manager may have come or gone meanwhile.
        if (AppOpenAdManager* manager = AppOpenAdManager::Instance()) manager->ShowAdIfAvailable();
    });
}

void QN_Interface::OnApplicationPause(bool paused) {
    if (!paused) ShowAppOpenAd();
}

void QN_Interface::SetIsShowAOA(bool value) {
    if (value) {
        isShowAOA = true;
        return;
    }
    isShowAOA = false;
    // Each new hold restarts the 5 s: holds at 0 s and 3 s end at 8 s, not 5 s. Without the cancel
    // the first timer would end the second hold early.
    CancelInvoke("ResetShowAOA");
    Invoke("ResetShowAOA", 5.0f, [this] { isShowAOA = true; });
}

std::string QN_Interface::StoreUrl() {
    return ConfigSdk::endpoints().storeDetailsUrl + "?id=" + engine::Device::AppId();
}

void QN_Interface::OpenUpdate() {
    engine::sdk::StoreReview::OpenStorePage(StoreUrl());
}

void QN_Interface::RateInApp() {
    // Set before the store page opens, because coming back from it runs OnApplicationPause(false)
    // and so the app-open gate.
    isRateProgress = true;
    engine::Log::Info("Rate in app: ", engine::Device::AppId());
    engine::sdk::StoreReview::OpenStorePage(StoreUrl());
    DelayChangerateProgress();
}

void QN_Interface::ShowReviewInApp() {
    engine::sdk::StoreReview::RequestReview(StoreUrl());
}

void QN_Interface::DelayChangerateProgress() {
    // A second rating restarts the 3 s instead of being cut short by the first timer.
    CancelInvoke("ClearRateProgress");
    Invoke("ClearRateProgress", 3.0f, [this] { isRateProgress = false; });
}

void QN_Interface::LogSessionStart() {
    // n is one less than the count: the third start gives n = 2 and sends af_session_start_3, the
    // sixth gives 5 and sends af_session_start_6. Earlier and later starts are counted but not
    // reported.
    int n = RWPlayerPrefs::IncrementInt("session_start") - 1;
    if (n >= 2 && n <= 5) {
        engine::sdk::Attribution::TrackEvent("af_session_start_" + std::to_string(n + 1));
        engine::Log::Info("session start ", n + 1);
    }
}

} // namespace services
