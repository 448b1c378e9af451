/*
 * Loads the configuration asset once, on first access, and keeps the result in one process-wide
 * slot that the accessors read. Get() fills the slot: it parses the JSON, converts the SDK record
 * and the endpoints, and registers their secrets before handing out a reference. A failed load is
 * kept too, as default values with the found flag off, so callers get a usable object either way.
 * UseServicesAt edits the slot in place, and Reload empties it.
 */
#include "services/config_sdk.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/net/json.h"
#include "engine/net/secrets.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace services {

// With these macros a key absent from the asset leaves its member at the struct's default, so a
// partial asset still converts.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MediationConfig, sdkKey, rewardedAndroid, rewardedIos,
                                                interstitialAndroid, interstitialIos, bannerAndroid,
                                                bannerIos, showMediationDebugger)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdUnitTiers, tier1, tier2, tier3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SecondAdsConfig, appIdAndroid, appIdIos, appOpenAndroid,
                                                appOpenIos, interstitialAndroid, interstitialIos, testDevices)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttributionConfig, devKey)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SocialConfig, appId, token)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RemoteConfigKeys, apiKey)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReportConfig, key)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TQSDkConfig, packageName, mediationConfig, secondAdsConfig,
                                                attributionConfig, socialConfig, remoteConfig, reportConfig)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ServiceEndpoints, remoteConfigUrl, eventLogUrl, remoteApiUrl,
                                                moreGamesUrl, storeDetailsUrl, accessKey)

namespace {

// The outcome of one load. While `found` is false, both records hold their defaults.
struct Loaded {
    bool found = false;
    TQSDkConfig config;
    ServiceEndpoints endpoints;
};

// Empty means not tried yet; a filled slot may still hold a failed load.
std::optional<Loaded>& Slot() {
    static std::optional<Loaded> slot;
    return slot;
}

// The part of an address after its scheme and host ("/api/x" of "http://h:1/api/x").
std::string PathOf(const std::string& url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    std::size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? "" : url.substr(path);
}

Loaded& Get() {
    std::optional<Loaded>& slot = Slot();
    if (slot) return *slot;
    // Filled before the asset is read, so a missing or broken asset is reported once and not read
    // again on each access.
    slot.emplace();
    auto text = engine::Resources::Load<engine::TextAsset>(ConfigSdk::kResourcePath);
    if (!text) {
        engine::Log::Error("ConfigSDK is missing: the services run without keys or endpoints");
        return *slot;
    }
    auto doc = engine::ParseJson(text->text, ConfigSdk::kResourcePath);
    if (!doc || !doc->is_object()) return *slot;
    auto config =
        engine::JsonTo<TQSDkConfig>(doc->value("sdkConfig", engine::Json::object()), "ConfigSDK sdkConfig");
    auto endpoints = engine::JsonTo<ServiceEndpoints>(doc->value("endpoints", engine::Json::object()),
                                                      "ConfigSDK endpoints");
    // Both parts are accepted together or not at all: a bad endpoints part also leaves the SDK
    // record at its defaults.
    if (!config || !endpoints) return *slot;
    slot->found = true;
    slot->config = *config;
    slot->endpoints = *endpoints;
    RegisterSdkSecrets(slot->config);
    engine::Secrets::AddSecretValue(slot->endpoints.accessKey);
    return *slot;
}

} // namespace

void RegisterSdkSecrets(const TQSDkConfig& config) {
    // The names the requests carry them under, and the values wherever else they might turn up.
    for (const char* name : {"access-key", "apikey", "key"})
        if (!engine::Secrets::IsSecretName(name)) engine::Secrets::AddSecretName(name);
    // A hand-kept list: a new key or token field must be added here to be masked. The endpoints'
    // access key is outside this record, so Get() registers it.
    for (const std::string* value :
         {&config.mediationConfig.sdkKey, &config.attributionConfig.devKey, &config.socialConfig.token,
          &config.remoteConfig.apiKey, &config.reportConfig.key})
        engine::Secrets::AddSecretValue(*value);
}

// The reference points into the slot and dangles after Reload(), as do those of the accessors
// below.
const TQSDkConfig& ConfigSdk::GetSDKConfigs() {
    return Get().config;
}
const MediationConfig& ConfigSdk::mediationConfigs() {
    return Get().config.mediationConfig;
}
const SecondAdsConfig& ConfigSdk::secondAdsConfigs() {
    return Get().config.secondAdsConfig;
}
const AttributionConfig& ConfigSdk::attributionConfigs() {
    return Get().config.attributionConfig;
}
const SocialConfig& ConfigSdk::socialConfigs() {
    return Get().config.socialConfig;
}
const std::string& ConfigSdk::reportConfigs() {
    return Get().config.reportConfig.key;
}
const std::string& ConfigSdk::remoteConfigs() {
    return Get().config.remoteConfig.apiKey;
}
const ServiceEndpoints& ConfigSdk::endpoints() {
    return Get().endpoints;
}
// Asking triggers the load if none was tried yet.
bool ConfigSdk::IsLoaded() {
    return Get().found;
}

void ConfigSdk::UseServicesAt(const std::string& baseUrl) {
    std::string base = baseUrl;
    // The kept paths begin with a slash, so one left on the base would be doubled.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    ServiceEndpoints& e = Get().endpoints;
    e.remoteConfigUrl = base + PathOf(e.remoteConfigUrl);
    e.eventLogUrl = base + (PathOf(e.eventLogUrl).empty() ? "/" : PathOf(e.eventLogUrl));
    e.remoteApiUrl = base + PathOf(e.remoteApiUrl);
    e.moreGamesUrl = base + PathOf(e.moreGamesUrl);
}

// Also drops addresses set by UseServicesAt and lets a failed load be tried again.
void ConfigSdk::Reload() {
    Slot().reset();
}

} // namespace services
