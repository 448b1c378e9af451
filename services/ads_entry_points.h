#pragma once
// The advertisement entry points screens call (through SystemVariables): interstitial opportunities,
// rewarded videos, the start-up app-open advertisement and the user type that rewarded videos raise.
// Owner mode is read from the installed services::DeveloperSwitches.
//
// Stored values: "CountShowInter", "VideoRewardCount", "UserType" (a USER_TYPE name).

#include "services/user_type.h"

#include <functional>
#include <string>

namespace services {

/// Advertisement members of the game's global state.
class AdsEntryPoints {
public:
    /// An interstitial opportunity at `where` (the caller has added 1 to "CountShowInter").
    static void ShowInter(const std::string& where, int level);
    /// True when a rewarded video would play now (always in owner mode, which grants without one), so a
    /// screen can tell the player at once instead of waiting for an answer that never comes.
    static bool IsRewardReady();
    /// A rewarded video; `callback` hears whether it was earned (never, when none was ready).
    static void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
    /// The start-up app-open attempt.
    static void ShowAOA();
    /// Re-derives the user type from "VideoRewardCount" and reconfigures when it changed.
    static void UpdateUserType();
    /// The stored user type.
    static USER_TYPE UserType() { return services::StoredUserType(); }
};

} // namespace services
