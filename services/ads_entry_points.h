#pragma once
// The advertisement entry points screens call (through SystemVariables): interstitial opportunities,
// rewarded videos, the start-up app-open advertisement and the user type that rewarded videos raise.
//
// Stored values: "CountShowInter", "VideoRewardCount", "UserType" (a USER_TYPE name).

#include <functional>
#include <string>
#include <string_view>

namespace services {

/// How many rewarded videos the player has watched, which sets the interstitial time.
enum class USER_TYPE {
    DEFAULT = 0,
    Ads_TimeAutoShow_RV1 = 1,
    Ads_TimeAutoShow_RV3 = 2,
    Ads_TimeAutoShow_RV5 = 3
};
/// The stored name of a user type.
std::string_view UserTypeName(USER_TYPE type);
/// The user type a stored name reads as (any unknown text reads as DEFAULT).
USER_TYPE UserTypeFromName(std::string_view name);

/// Advertisement members of the game's global state.
class AdsEntryPoints {
public:
    static inline const std::string KEY_COUNT_SHOW_INTER = "CountShowInter";
    static inline const std::string KEY_VIDEO_REWARD_COUNT = "VideoRewardCount";
    static inline const std::string KEY_USER_TYPE = "UserType";

    /// Where the developer owner mode is read (the game's global flag); false when unset.
    static inline std::function<bool()> ownerMode;
    /// Where the developer mediation switch is read; false when unset.
    static inline std::function<bool()> onMediation;

    /// An interstitial opportunity at `where` (the caller has added 1 to "CountShowInter").
    static void ShowInter(const std::string& where, int level);
    /// A rewarded video; `callback` hears whether it was earned (never, when none was ready).
    static void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
    /// The start-up app-open attempt.
    static void ShowAOA();
    /// Re-derives the user type from "VideoRewardCount" and reconfigures when it changed.
    static void UpdateUserType();
    /// The stored user type.
    static USER_TYPE UserType();
    /// True in owner mode.
    static bool IsHackOwner() { return ownerMode && ownerMode(); }
};

} // namespace services
