/*
 * Turns the settings of one run into a configured set of services. Install applies the run-wide
 * settings first, then creates one holder object and adds the components to it, copying
 * identifiers from the SDK configuration into the advertisement components. AdSettings starts from
 * the loaded settings and overrides just the fields that the chosen mode or a headless run needs.
 */
#include "services/services_host.h"

#include "engine/core/game_object.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/attribution.h"
#include "services/ads_config.h"
#include "services/analytics_bootstrap.h"
#include "services/app_open_ad_manager.h"
#include "services/config_sdk.h"
#include "services/more_games_list.h"
#include "services/net_monobehavior.h"
#include "services/qn_ads.h"
#include "services/qn_interface.h"
#include "services/qn_keep_objects.h"
#include "services/qn_push_more_games.h"
#include "services/qn_sale.h"

namespace services {
namespace {

engine::sdk::AdNetworkSettings AdSettings(const ServicesDef& def) {
    engine::sdk::AdNetworkSettings settings = engine::sdk::AdNetworkSettings::Load();
    switch (def.ads) {
    case AdsMode::Settings:
        break;
    case AdsMode::Ready:
        // Ready replaces all three fields, so the loaded document's values for them do not carry
        // over.
        settings.fillRate = 1;
        settings.failureSequence = {};
        settings.showFails = false;
        break;
    case AdsMode::Unavailable:
        // showFails keeps its loaded value here; only the two fill fields are forced.
        settings.fillRate = 0;
        settings.failureSequence = {};
        break;
    case AdsMode::Fail:
        // The reverse of Unavailable: fillRate and failureSequence stay as loaded.
        settings.showFails = true;
        break;
    }
    // Applied after the switch, so it holds in every mode; a run that is not headless keeps the
    // loaded autoClose.
    if (def.headless) settings.autoClose = true;
    return settings;
}

} // namespace

// `mode` is written only on a match, so the caller's earlier value survives a false result.
// "settings" is not accepted as text; that mode is the default in ServicesDef.
bool ParseAdsMode(const std::string& text, AdsMode& mode) {
    if (text == "ready")
        mode = AdsMode::Ready;
    else if (text == "unavailable")
        mode = AdsMode::Unavailable;
    else if (text == "fail")
        mode = AdsMode::Fail;
    else
        return false;
    return true;
}

void Install(const ServicesDef& def) {
    // Must come before the ConfigSdk reads below. An empty address leaves the endpoints as they
    // are.
    if (!def.servicesUrl.empty()) ConfigSdk::UseServicesAt(def.servicesUrl);
    MoreGamesDownload::Forget(); // a new run downloads its own list
    engine::sdk::Attribution::Initialise(ConfigSdk::attributionConfigs().devKey);

    engine::GameObject* holder = engine::GameObject::Create("Services");
    holder->AddComponent<QN_KeepObjects>();
    holder->AddComponent<QN_Interface>();
    holder->AddComponent<AnalyticsBootstrap>();
    holder->AddComponent<AdsConfig>();
    if (def.withAds) {
        // The network gets its settings before the components that use it are added.
        engine::sdk::AdNetwork::Instance().Configure(AdSettings(def));
        const MediationConfig& mediation = ConfigSdk::mediationConfigs();
        auto* ads = holder->AddComponent<QN_Ads>();
        // The identifiers are assigned after AddComponent returns, so anything that runs inside
        // that call does not see them yet.
        ads->sdkKey = mediation.sdkKey;
        ads->interAdUnitId = mediation.interstitialAndroid;
        ads->RewardAdUnitId = mediation.rewardedAndroid;
        ads->bannerAdUnitId = mediation.bannerAndroid;
        const SecondAdsConfig& second = ConfigSdk::secondAdsConfigs();
        auto* appOpen = holder->AddComponent<AppOpenAdManager>();
        appOpen->screenAOAOrientation = "Portrait";
        appOpen->ID_TIER_1 = second.appOpenAndroid.tier1;
        appOpen->ID_TIER_2 = second.appOpenAndroid.tier2;
        appOpen->ID_TIER_3 = second.appOpenAndroid.tier3;
        appOpen->ID_INTER_TIER_1 = second.interstitialAndroid.tier1;
        appOpen->ID_INTER_TIER_2 = second.interstitialAndroid.tier2;
        appOpen->ID_INTER_TIER_3 = second.interstitialAndroid.tier3;
    }
    holder->AddComponent<NetMonobehavior>();
    holder->AddComponent<QN_PushMoreGames>();
    holder->AddComponent<QN_Sale>();
}

} // namespace services
