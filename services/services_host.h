#pragma once
// The services' start-up: one persistent object carrying the facade, the advertisement components,
// the network component, analytics and cross-promotion, configured from the ConfigSDK asset and the
// advertisement network's settings document. The app calls Install once, in the first scene.

#include <string>

namespace services {

/// How the advertisement network stand-in behaves for a run.
enum class AdsMode { Settings, Ready, Unavailable, Fail };

/// Settings of one run.
struct ServicesDef {
    std::string servicesUrl; // empty: the endpoints of the ConfigSDK asset
    AdsMode ads = AdsMode::Settings;
    bool headless = false; // full-screen advertisements close themselves when their countdown ends
    bool withAds = true;   // false: no advertisement components (tools, some tests)
};

/// Reads "ready", "unavailable" or "fail"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& mode);
/// Configures the stand-ins and creates the services' persistent object in the current world.
void Install(const ServicesDef& def);

} // namespace services
