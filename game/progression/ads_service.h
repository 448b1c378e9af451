#pragma once
// The advertisement layer as the game flow reaches it. SystemVariables' advertisement entry points
// forward to the installed one; the app installs the services' layer at start-up, tests install fakes.
// With none installed an interstitial or rewarded request is only logged.

#include "toolkit/installable.h"

#include <functional>
#include <string>

namespace game::progression {

/// What the game asks of the advertisement layer.
class AdsService : public toolkit::Installable<AdsService> {
public:
    /// An interstitial opportunity at placement `where` for `level`.
    virtual void ShowInter(const std::string& where, int level) = 0;
    /// True when a rewarded video would play now.
    virtual bool IsRewardReady() const = 0;
    /// A rewarded video at `where`; `callback` hears whether it was earned (never, when none is ready).
    virtual void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) = 0;
    /// The start-up app-open advertisement attempt.
    virtual void ShowAOA() = 0;
    /// Re-derives the user type from the rewarded videos watched.
    virtual void UpdateUserType() = 0;

protected:
    ~AdsService() = default;
};

} // namespace game::progression
