#pragma once
// ConfigSdk: the per-build service configuration, an asset at "TavorinSDK/Resources/Data/ConfigSDK"
// loaded on first use. It holds the outside SDKs' keys and advertisement units (TQSDkConfig) and the
// service endpoints with their access key. Every value is a build setting; the keys and tokens among
// them are secrets of the build: loading the asset marks each one as secret, so no log line shows it.

#include <string>
#include <vector>

namespace services {

/// The advertisement mediation SDK's part.
struct MediationConfig {
    std::string sdkKey;
    std::string rewardedAndroid, rewardedIos;
    std::string interstitialAndroid, interstitialIos;
    std::string bannerAndroid, bannerIos;
    bool showMediationDebugger = false; // open the SDK's test screen at start
};

/// Three advertisement units tried in order.
struct AdUnitTiers {
    std::string tier1, tier2, tier3;
};

/// The second advertisement SDK's part (app-open and fallback interstitials).
struct SecondAdsConfig {
    std::string appIdAndroid, appIdIos;
    AdUnitTiers appOpenAndroid, appOpenIos;
    AdUnitTiers interstitialAndroid, interstitialIos;
    std::vector<std::string> testDevices;
};

/// The attribution SDK's part.
struct AttributionConfig {
    std::string devKey;
};

/// The social SDK's part.
struct SocialConfig {
    std::string appId, token;
};

/// The remote configuration's part.
struct RemoteConfigKeys {
    std::string apiKey;
};

/// The event log's part.
struct ReportConfig {
    std::string key;
};

/// One application's SDK record.
struct TQSDkConfig {
    std::string packageName;
    MediationConfig mediationConfig;
    SecondAdsConfig secondAdsConfig;
    AttributionConfig attributionConfig;
    SocialConfig socialConfig;
    RemoteConfigKeys remoteConfig;
    ReportConfig reportConfig;
};

/// Where the online services are, and the access key they expect.
struct ServiceEndpoints {
    std::string remoteConfigUrl;
    std::string eventLogUrl;
    std::string remoteApiUrl;
    std::string moreGamesUrl;
    std::string storeDetailsUrl;
    std::string accessKey; // UUID form, 36 characters
};

/// The configuration asset and its accessors.
class ConfigSdk {
public:
    /// Resource path of the asset.
    static constexpr const char* kResourcePath = "TavorinSDK/Resources/Data/ConfigSDK";

    /// The whole record (the asset is loaded on first use).
    static const TQSDkConfig& GetSDKConfigs();
    /// The mediation part.
    static const MediationConfig& mediationConfigs();
    /// The second advertisement SDK's part.
    static const SecondAdsConfig& secondAdsConfigs();
    /// The attribution part.
    static const AttributionConfig& attributionConfigs();
    /// The social part.
    static const SocialConfig& socialConfigs();
    /// The event-log key.
    static const std::string& reportConfigs();
    /// The remote configuration's api key.
    static const std::string& remoteConfigs();
    /// The service endpoints and access key.
    static const ServiceEndpoints& endpoints();
    /// True when the asset was found and read.
    static bool IsLoaded();

    /// Points every endpoint at one base address ("http://127.0.0.1:9000"), keeping the paths.
    static void UseServicesAt(const std::string& baseUrl);
    /// Forgets the loaded asset; the next access loads it again (tests).
    static void Reload();
};

/// Marks every key and token of a record as secret, so logs mask them.
void RegisterSdkSecrets(const TQSDkConfig& config);

} // namespace services
