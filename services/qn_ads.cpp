/*
 * Keeps full-screen advertisements loaded by chaining network callbacks: Awake initialises the
 * network, OnInitialised makes the first loads and shows the banner, and closing or failing leads
 * to the next load. Each load gets a new callback set that holds a Ref to the wrapper, not a bare
 * pointer, and tests it before touching the wrapper's state. A rewarded video's outcome travels
 * through isWatchedVideo and RewardedCompleteCallback, both settled in FinishRewarded.
 */
#include "services/qn_ads.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "services/analytics_bootstrap.h"
#include "services/config_sdk.h"
#include "services/developer_switches.h"
#include "services/fallback_interstitial.h"
#include "services/qn_tracking.h"

#include <algorithm>
#include <cmath>

namespace services {

using engine::sdk::AdFormat;
using engine::sdk::AdNetwork;

// The loadFailed callbacks raise the count before asking, so the first failure passes 1 and waits
// 2 s. The cap keeps the wait at 64 s from the sixth failure on.
float QN_Ads::RetryDelaySeconds(int attempts) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

void QN_Ads::Awake() {
    current = engine::Ref<QN_Ads>(this);
    // Initialisation may finish after this component is gone; the Ref then yields null and nothing
    // is loaded.
    AdNetwork::Instance().Initialise([self = engine::Ref<QN_Ads>(this)] {
        if (QN_Ads* ads = self.Get()) ads->OnInitialised();
    });
}

void QN_Ads::OnDestroy() {
    // A newer wrapper may have taken over in its own Awake, and destroying the older one must not
    // clear it.
    if (current.Get() == this) current.Reset();
}

void QN_Ads::OnInitialised() {
    LoadInterstitial();
    LoadRewardedAd();
    float width = static_cast<float>(engine::render::Screen::Width());
    // Height over width: 1536 x 2048 gives 1.33 and counts as a tablet, 1080 x 1920 gives 1.78 and
    // does not. The width test prevents a division by zero. The result is only logged.
    bool tablet = width > 0 && static_cast<float>(engine::render::Screen::Height()) / width < 1.5f;
    engine::Log::Info(" IS TABLET ", tablet ? "True" : "False");
    ShowBanner();
    engine::Log::Info("==> Show banner");
    bool debugger =
        ConfigSdk::mediationConfigs().showMediationDebugger || services::DeveloperSwitches::MediationSwitch();
    if (debugger) engine::Log::Info("Mediation test screen: the local test network has nothing to inspect");
}

engine::sdk::AdCallbacks QN_Ads::InterCallbacks() {
    engine::Ref<QN_Ads> self(this);
    engine::sdk::AdCallbacks c;
    c.loaded = [self](const engine::sdk::AdInfo& info) {
        QN_Ads* ads = self.Get();
        if (!ads) return;
        engine::Log::Info("INTER ADS IS ALREADY");
        // The flag only mirrors the network's answer; ShowInterstitial asks the network again
        // instead of reading it.
        ads->isInterAdsIsReady = AdNetwork::Instance().IsReady(AdFormat::Interstitial, info.unit);
        ads->retryAttemptInter = 0;
    };
    c.loadFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        QN_Ads* ads = self.Get();
        if (!ads) return;
        ads->isInterAdsIsReady = false;
        ads->retryAttemptInter++;
        engine::Log::Info("LogEventAdsInterFail : ", error.message);
        // Retries have no upper limit: LoadInterstitial installs these callbacks again, and the
        // count returns to 0 only on a successful load.
        ads->Invoke("LoadInterstitial", RetryDelaySeconds(ads->retryAttemptInter), [self] {
            if (QN_Ads* a = self.Get()) a->LoadInterstitial();
        });
    };
    c.displayed = [self](const engine::sdk::AdInfo&) {
        if (QN_Ads* ads = self.Get()) ads->SetShowingNormalAd(true);
        engine::Log::Info("Inter ads displayed");
        engine::Time::SetTimeScale(0);
    };
    c.hidden = [self](const engine::sdk::AdInfo&) {
        // Outside the null test on purpose: displayed stops time even without a wrapper, so
        // closing must restart it the same way or the game would stay frozen. The scale becomes 1
        // whatever it was before.
        engine::Time::SetTimeScale(1);
        if (QN_Ads* ads = self.Get()) {
            ads->SetShowingNormalAd(false);
            ads->isInterAdsIsReady = false;
            ads->LoadInterstitial();
        }
    };
    c.displayFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        engine::Log::Info("LogEventAdsInterFail : ", error.message);
        engine::Time::SetTimeScale(1);
        if (QN_Ads* ads = self.Get()) {
            ads->isInterAdsIsReady = false;
            ads->LoadInterstitial();
        }
    };
    c.revenuePaid = OnAdRevenuePaidEvent;
    return c;
}

engine::sdk::AdCallbacks QN_Ads::RewardCallbacks() {
    engine::Ref<QN_Ads> self(this);
    engine::sdk::AdCallbacks c;
    c.loaded = [self](const engine::sdk::AdInfo& info) {
        if (QN_Ads* ads = self.Get()) {
            ads->isRewardAdsIsReady = AdNetwork::Instance().IsReady(AdFormat::Rewarded, info.unit);
            ads->retryAttemptReward = 0;
        }
    };
    c.loadFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError&) {
        QN_Ads* ads = self.Get();
        if (!ads) return;
        ads->isRewardAdsIsReady = false;
        ads->retryAttemptReward++;
        ads->Invoke("LoadRewardedAd", RetryDelaySeconds(ads->retryAttemptReward), [self] {
            if (QN_Ads* a = self.Get()) a->LoadRewardedAd();
        });
    };
    c.displayed = [self](const engine::sdk::AdInfo&) {
        if (QN_Ads* ads = self.Get()) ads->SetShowingNormalAd(true);
    };
    // Only records the grant. The player's reward is settled when the video closes, so the grant
    // has to arrive before hidden to count.
    c.rewardGranted = [self](const engine::sdk::AdInfo&) {
        if (QN_Ads* ads = self.Get()) ads->isWatchedVideo = true;
    };
    c.hidden = [self](const engine::sdk::AdInfo&) {
        if (QN_Ads* ads = self.Get()) {
            ads->FinishRewarded();
            ads->SetShowingNormalAd(false);
        }
    };
    c.displayFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        engine::Log::Info("Rewarded video failed to show: ", engine::sdk::AdErrorCodeName(error.code), " ",
                          error.message);
        if (QN_Ads* ads = self.Get()) ads->FinishRewarded();
    };
    c.revenuePaid = OnAdRevenuePaidEvent;
    return c;
}

// Ends a rewarded video, whether closed or failed to show: requests the next one, then reports the
// result exactly once.
void QN_Ads::FinishRewarded() {
    isRewardAdsIsReady = false;
    LoadRewardedAd();
    // Copied first, because the callback may start another video, and ShowRewardedAd clears the
    // flag.
    bool earned = isWatchedVideo;
    auto callback = std::move(RewardedCompleteCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing so
    // before the call also lets the callback store a new one without losing it.
    RewardedCompleteCallback = nullptr;
    if (callback) callback(earned);
    if (earned) OnShowRewardSuccess.Raise();
}

void QN_Ads::LoadInterstitial() {
    AdNetwork::Instance().Load(AdFormat::Interstitial, interAdUnitId, InterCallbacks());
}

void QN_Ads::LoadRewardedAd() {
    AdNetwork::Instance().Load(AdFormat::Rewarded, RewardAdUnitId, RewardCallbacks());
}

void QN_Ads::SetShowingNormalAd(bool showing) {
    // Drops a pending clear. If one ad closes at 0 s and another opens at 1 s, the old timer would
    // otherwise remove the mark at 2 s while the second is still on screen.
    CancelInvoke("ClearShowingNormalAd");
    if (showing) {
        isShowingNormalAd = true;
        return;
    }
    Invoke("ClearShowingNormalAd", 2.0f, [this] { isShowingNormalAd = false; });
}

// The fallback is consulted only when the network has nothing ready; a ready ad whose Show returns
// false ends the call. Only a successful Show is counted.
void QN_Ads::ShowInterstitial() {
    AdNetwork& network = AdNetwork::Instance();
    if (network.IsReady(AdFormat::Interstitial, interAdUnitId)) {
        if (network.Show(AdFormat::Interstitial, interAdUnitId)) {
            QN_Tracking::CountInterShown();
            engine::Log::Info("---------SHOW INTER ADS ------------");
        }
        return;
    }
    services::FallbackInterstitial* fallback = services::FallbackInterstitial::Current();
    if (!fallback) return;
    if (fallback->IsInterstitialLoaded()) {
        if (fallback->ShowInterstitial()) QN_Tracking::CountInterShown();
        return;
    }
    // Nothing is shown this time; the request is for a later call.
    fallback->RequestInterstitial();
    engine::Log::Info("Fallback interstitial is not ready");
}

bool QN_Ads::IsRewardReady() const {
    return AdNetwork::Instance().IsReady(AdFormat::Rewarded, RewardAdUnitId);
}

void QN_Ads::ShowRewardedAd(std::function<void(bool)> callback) {
    AdNetwork& network = AdNetwork::Instance();
    if (!IsRewardReady()) {
        // The callback is dropped here, so listeners of this event are the ones who learn that no
        // video was ready.
        OnReadyShowReward.Raise(false);
        engine::Log::Info("Show Reward Ads : Not Ready");
        return;
    }
    OnReadyShowReward.Raise(true);
    // FinishRewarded leaves the flag as it was, so without this a video closed early would inherit
    // the previous grant.
    isWatchedVideo = false;
    // Stored before Show, so that a callback raised during that call already finds it.
    RewardedCompleteCallback = std::move(callback);
    if (network.Show(AdFormat::Rewarded, RewardAdUnitId)) QN_Tracking::CountRewardShown();
}

void QN_Ads::ShowBanner() {
    // Only revenue is reported for the banner; the other callbacks stay empty, so it touches no
    // wrapper state.
    AdNetwork::Instance().ShowBanner(bannerAdUnitId, {.revenuePaid = OnAdRevenuePaidEvent});
}

void QN_Ads::HideBanner() {
    AdNetwork::Instance().HideBanner();
}

void QN_Ads::OnAdRevenuePaidEvent(const engine::sdk::AdInfo& info) {
    // Revenue reported before analytics is ready is dropped, not queued.
    if (!AnalyticsBootstrap::IsReady()) return;
    std::vector<engine::sdk::AnalyticsParameter> parameters{
        {"ad_platform", info.platform}, {"ad_source", info.network},
        {"ad_unit_name", info.unit},    {"ad_format", engine::sdk::AdFormatName(info.format)},
        {"value", info.revenue},        {"currency", "USD"}};
    // Both events carry the same parameters, so a total over the two names counts each impression
    // twice.
    engine::sdk::Analytics::LogEvent("ad_impression_mediation", parameters);
    engine::sdk::Analytics::LogEvent("ad_impression", parameters);
    engine::Log::Info("SEND EVENT AD IMPRESSION: Network", info.network, "---AdID", info.unit,
                      "---Format: ", engine::sdk::AdFormatName(info.format), "----Rev: ", info.revenue);
}

} // namespace services
