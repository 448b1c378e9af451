#pragma once
// QN_Ads: the mediation wrapper over the advertisement network. It keeps one interstitial and one
// rewarded video loading, retries a failed load after 2, 4, 8, 16, 32, then every 64 s of game time,
// hands interstitials to the second SDK's fallback when it has none, pauses game time while an
// interstitial is open, and reports revenue to analytics. The last one created is Current().

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/sdk/ad_network.h"
#include "toolkit/event.h"

#include <functional>
#include <string>

namespace services {

/// The mediation wrapper.
class QN_Ads : public engine::Component {
public:
    /// The last wrapper created (nullptr when none lives).
    static QN_Ads* Current() { return current.Get(); }
    /// Seconds before a load is tried again after `attempts` failures in a row: 2^min(6, attempts).
    static float RetryDelaySeconds(int attempts);

    /// Raised with the readiness of every rewarded request.
    static inline Core::Event<bool> OnReadyShowReward;
    /// Raised when a rewarded video granted its reward and closed.
    static inline Core::Event<> OnShowRewardSuccess;

    /// Shows an interstitial: the mediation's, or the fallback's, or nothing (and the fallback loads).
    void ShowInterstitial();
    /// True when a rewarded video is loaded and would show now.
    bool IsRewardReady() const;
    /// Shows a rewarded video; `callback` hears whether it was earned, and nothing when none is ready.
    void ShowRewardedAd(std::function<void(bool)> callback);
    /// Shows the banner.
    void ShowBanner();
    /// Hides the banner.
    void HideBanner();
    /// Requests an interstitial from the network.
    void LoadInterstitial();
    /// Requests a rewarded video from the network.
    void LoadRewardedAd();
    /// Marks a full-screen advertisement on screen, or clears the mark 2 s of game time from now.
    void SetShowingNormalAd(bool showing);
    /// Reports one revenue notification to analytics (when analytics is ready).
    static void OnAdRevenuePaidEvent(const engine::sdk::AdInfo& info);

    std::string sdkKey;
    std::string interAdUnitId;
    std::string RewardAdUnitId;
    std::string bannerAdUnitId;
    std::string bannerPosition = "BottomCenter";

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool isInterAdsIsReady = false;
    bool isRewardAdsIsReady = false;
    bool isWatchedVideo = false;
    std::function<void(bool)> RewardedCompleteCallback;
    bool isShowingNormalAd = false;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnInitialised();
    engine::sdk::AdCallbacks InterCallbacks();
    engine::sdk::AdCallbacks RewardCallbacks();
    void FinishRewarded();

    static inline engine::Ref<QN_Ads> current;
};

} // namespace services
