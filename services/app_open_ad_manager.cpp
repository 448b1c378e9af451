/*
 * Loads and shows app-open advertisements and also serves as the installed fallback interstitial.
 * Each kind has its own tier index and its own stored unit name, where an empty name means nothing
 * is loaded. A load failure moves to the next of three tiers. App-open loading renews itself after
 * a showing or a failed showing, while interstitials load when RequestInterstitial is called.
 * QN_Ads' flag for normal advertisements keeps the two kinds from overlapping.
 */
#include "services/app_open_ad_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/sdk/ad_network.h"
#include "services/config_sdk.h"
#include "services/qn_ads.h"
#include "services/qn_interface.h"

namespace services {

using engine::sdk::AdFormat;
using engine::sdk::AdNetwork;

void AppOpenAdManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::DestroyImmediate(GetGameObject());
        return;
    }
    instance = engine::Ref<AppOpenAdManager>(this);
    FallbackInterstitial::Install(engine::Ref<FallbackInterstitial>(this, this));
}

void AppOpenAdManager::Start() {
    // Only the registered instance may start loading.
    if (instance.Get() != this) return;
    // The stand-in pauses nothing in the background and knows no devices: the test devices are only
    // named so that a real SDK dropped in would get the same request configuration.
    engine::Log::Info("App-open ads: ", ConfigSdk::secondAdsConfigs().testDevices.size(), " test devices");
    engine::Log::Info("Initialization complete");
    LoadAd();
}

void AppOpenAdManager::OnDestroy() {
    FallbackInterstitial::Uninstall(this);
    if (instance.Get() == this) instance.Reset();
}

// Any index other than 2 or 3 falls back to tier 1.
const std::string& AppOpenAdManager::Tier(int index, bool inter) const {
    if (index == 3) return inter ? ID_INTER_TIER_3 : ID_TIER_3;
    if (index == 2) return inter ? ID_INTER_TIER_2 : ID_TIER_2;
    return inter ? ID_INTER_TIER_1 : ID_TIER_1;
}

void AppOpenAdManager::LoadAd() {
    std::string unit = Tier(tierIndex, false);
    engine::Log::Info("Start request Open App Ads Tier ", tierIndex);
    engine::Log::Info("Load AOA Ads");
    // The callbacks hold a Ref instead of a raw pointer, because the network may answer after this
    // object is gone; each one checks Get() before touching a member.
    engine::Ref<AppOpenAdManager> self(this);
    engine::sdk::AdCallbacks c;
    c.loaded = [self](const engine::sdk::AdInfo& info) {
        engine::Log::Info("AppOpenAd loaded. Please background the app and return.");
        if (AppOpenAdManager* m = self.Get()) m->appOpenAd = info.unit;
    };
    c.loadFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        engine::Log::Info("Failed to load the ad. (reason: ", error.message, ")");
        AppOpenAdManager* m = self.Get();
        if (!m) return;
        // Starting at tier 1, failures lead to tier 2, then tier 3; a third failure makes the
        // index 4, so it returns to 1 and the chain ends without another request. A successful
        // load leaves the index alone, so the next load begins at the tier that worked.
        if (++m->tierIndex <= 3)
            m->LoadAd();
        else
            m->tierIndex = 1;
    };
    c.displayed = [self](const engine::sdk::AdInfo&) {
        engine::Log::Info("Displayed app open ad");
        if (AppOpenAdManager* m = self.Get()) m->isShowingAd = true;
        engine::Log::Info("Recorded ad impression");
    };
    c.hidden = [self](const engine::sdk::AdInfo&) {
        engine::Log::Info("Closed app open ad");
        AppOpenAdManager* m = self.Get();
        if (!m) return;
        // The used unit is forgotten first, so it cannot be offered again while its replacement
        // loads.
        m->appOpenAd.clear();
        // isShowingAd stays true for 10 more seconds after closing, and ShowAdIfAvailable refuses
        // during that time. This keeps a second app-open advertisement from following straight
        // after the first, even if the new one loads quickly.
        m->Invoke("ClearShowingAd", 10.0f, [self] {
            if (AppOpenAdManager* a = self.Get()) a->isShowingAd = false;
        });
        m->LoadAd();
    };
    c.displayFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        engine::Log::Info("Failed to present the ad (reason: ", error.message, ")");
        AppOpenAdManager* m = self.Get();
        if (!m) return;
        // A unit that failed to present is dropped and replaced in the same way, but with no
        // waiting time.
        m->appOpenAd.clear();
        if (QN_Interface* facade = QN_Interface::Current()) facade->isJustLaunch = false;
        m->LoadAd();
    };
    c.revenuePaid = [](const engine::sdk::AdInfo& info) {
        engine::Log::Info("Received paid event. (currency: USD, value: ", info.revenue);
    };
    AdNetwork::Instance().Load(AdFormat::AppOpen, unit, std::move(c));
}

void AppOpenAdManager::ShowAdIfAvailable() {
    QN_Ads* ads = QN_Ads::Current();
    bool showingNormal = ads && ads->isShowingNormalAd;
    // A stored unit name is not enough: the network must also still report that unit as ready.
    bool available = IsAdAvailable() && AdNetwork::Instance().IsReady(AdFormat::AppOpen, appOpenAd);
    // Refuses when nothing is ready, when an app-open advertisement is up or closed less than 10
    // seconds ago, or when a normal advertisement is on screen.
    if (!available || isShowingAd || showingNormal) {
        engine::Log::Info("AOA is not available - reason IsAdAvai", available ? "True" : "False",
                          "-isshowingad ", isShowingAd ? "True" : "False", "-showingnormal ",
                          showingNormal ? "True" : "False");
        return;
    }
    engine::Log::Info("Display AOA");
    // Show gets a copy, because the hidden and displayFailed handlers clear appOpenAd and could
    // run before Show returns.
    std::string unit = appOpenAd;
    AdNetwork::Instance().Show(AdFormat::AppOpen, unit);
    if (QN_Interface* facade = QN_Interface::Current()) facade->isJustLaunch = false;
}

void AppOpenAdManager::RequestInterstitial() {
    engine::Log::Info("Requesting Interstitial ad.");
    // From here until the new load succeeds, IsInterstitialLoaded answers false.
    interstitial.clear();
    std::string unit = Tier(tier_inter_index, true);
    engine::Ref<AppOpenAdManager> self(this);
    engine::sdk::AdCallbacks c;
    c.loaded = [self](const engine::sdk::AdInfo& info) {
        engine::Log::Info("HandleAdLoaded event received");
        if (AppOpenAdManager* m = self.Get()) m->interstitial = info.unit;
    };
    c.loadFailed = [self](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        AppOpenAdManager* m = self.Get();
        if (!m) return;
        engine::Log::Info("Failed to load inter ads tier : ", m->tier_inter_index);
        // The same walk through the tiers as for app-open advertisements, on a separate index: 1,
        // 2, 3, then back to 1 without a further request. On success the index stays where it is.
        m->tier_inter_index++;
        engine::Log::Info("tier_inter = ", m->tier_inter_index);
        if (m->tier_inter_index > 3)
            m->tier_inter_index = 1;
        else
            m->RequestInterstitial();
        engine::Log::Info("Interstitial failed to load: ", error.message);
    };
    c.displayed = [](const engine::sdk::AdInfo&) {
        // While this flag is set, ShowAdIfAvailable holds app-open advertisements back. Time scale
        // 0 freezes scaled game time behind the advertisement; the hidden handler undoes both.
        if (QN_Ads* ads = QN_Ads::Current()) ads->SetShowingNormalAd(true);
        engine::Time::SetTimeScale(0);
        engine::Log::Info("HandleAdOpening event received");
    };
    c.hidden = [](const engine::sdk::AdInfo&) {
        if (QN_Ads* ads = QN_Ads::Current()) ads->SetShowingNormalAd(false);
        engine::Time::SetTimeScale(1);
        engine::Log::Info("HandleAdClosed event received");
    };
    c.displayFailed = [](const engine::sdk::AdInfo&, const engine::sdk::AdError& error) {
        // A full-screen advertisement that fails to show gives the game its time back at once.
        engine::Time::SetTimeScale(1);
        engine::Log::Info("Fallback interstitial failed to show: ", error.message);
    };
    c.revenuePaid = QN_Ads::OnAdRevenuePaidEvent;
    AdNetwork::Instance().Load(AdFormat::Interstitial, unit, std::move(c));
}

bool AppOpenAdManager::IsInterstitialLoaded() const {
    return !interstitial.empty() && AdNetwork::Instance().IsReady(AdFormat::Interstitial, interstitial);
}

bool AppOpenAdManager::ShowInterstitial() {
    // The unit is copied and then cleared, so one load serves one attempt, whatever Show returns.
    // Another attempt needs a new RequestInterstitial. With nothing loaded the unit is empty, so
    // ask IsInterstitialLoaded first.
    std::string unit = interstitial;
    interstitial.clear();
    return AdNetwork::Instance().Show(AdFormat::Interstitial, unit);
}

} // namespace services
