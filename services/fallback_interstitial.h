#pragma once
// The second advertisement SDK's interstitial, which the mediation wrapper shows when the mediation has
// none ready. The app-open manager provides it while it lives; with none installed there is no
// fallback.

#include "toolkit/installable.h"

namespace services {

/// An interstitial source behind the mediation.
class FallbackInterstitial : public toolkit::Installable<FallbackInterstitial> {
public:
    /// True when an interstitial is loaded.
    virtual bool IsInterstitialLoaded() const = 0;
    /// Shows the loaded interstitial; false when it could not show.
    virtual bool ShowInterstitial() = 0;
    /// Requests an interstitial.
    virtual void RequestInterstitial() = 0;

protected:
    ~FallbackInterstitial() = default;
};

} // namespace services
