#pragma once
// AdsConfig: how often interstitials show, from the remote configuration and the player's user type.
// Count mode shows one every `indexShowAds` opportunities; time mode (timeAutoShowAds > 0) makes one due
// after that many seconds of play. Nothing shows below `levelStartShowAds`, or in owner mode. It stays
// unconfigured (count mode, start 0, step 0: every opportunity shows) until the first remote
// configuration or user-type change of the run.

#include "services/vsdk_singleton.h"

#include <string>

namespace services {

/// Interstitial frequency rules; one persistent instance.
class AdsConfig : public TQSDK::Singleton::VSDK_PersistentSingleton<AdsConfig> {
public:
    /// Re-reads the frequency values for the current user type.
    void GetConfig();
    /// Decides whether this opportunity shows an interstitial, and shows it.
    void CheckShowInterAds(const std::string& where, int level);

    int timeAutoShowAds = 0;
    int levelStartShowAds = 0;
    int indexShowAds = 0;
    bool isAutoShowAds = false;
    float timer = 0;
    bool isShowing = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace services
