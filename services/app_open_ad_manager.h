#pragma once
// AppOpenAdManager: the second advertisement SDK's side. It loads app-open advertisements over three
// units in turn (tier 1, 2, 3; after the third failure it waits for the next trigger) and keeps the
// fallback interstitial that QN_Ads shows when the mediation has none (installed as the
// services::FallbackInterstitial while it is the instance). One instance.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/fallback_interstitial.h"

#include <string>

namespace services {

/// App-open advertisements and the fallback interstitial.
class AppOpenAdManager : public engine::Component, public services::FallbackInterstitial {
public:
    /// The live instance, or nullptr.
    static AppOpenAdManager* Instance() { return instance.Get(); }

    /// Loads an app-open advertisement from the unit of `tierIndex`.
    void LoadAd();
    /// Shows the loaded app-open advertisement unless another advertisement is (or was just) on screen.
    void ShowAdIfAvailable();
    /// True while an app-open advertisement is loaded.
    bool IsAdAvailable() const { return !appOpenAd.empty(); }
    /// Requests a fallback interstitial from the unit of `tier_inter_index`.
    void RequestInterstitial() override;
    /// True when a fallback interstitial is loaded.
    bool IsInterstitialLoaded() const override;
    /// Shows the fallback interstitial; false when it could not show.
    bool ShowInterstitial() override;

    std::string ID_TIER_1, ID_TIER_2, ID_TIER_3;
    std::string ID_INTER_TIER_1, ID_INTER_TIER_2, ID_INTER_TIER_3;
    std::string screenAOAOrientation = "LandscapeLeft";
    int tierIndex = 1;
    int tier_inter_index = 1;
    std::string appOpenAd;    // the loaded app-open unit, empty when none
    std::string interstitial; // the loaded fallback unit, empty when none
    bool isShowingAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const std::string& Tier(int index, bool inter) const;
    static inline engine::Ref<AppOpenAdManager> instance;
};

} // namespace services
