#pragma once
// The player's user type: how many rewarded videos they have watched, which sets how long interstitials
// wait in time mode. Stored as a USER_TYPE name under "UserType", counted from "VideoRewardCount".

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

/// The stored keys of the advertisement counters.
struct AdsKeys {
    static inline const std::string KEY_COUNT_SHOW_INTER = "CountShowInter";
    static inline const std::string KEY_VIDEO_REWARD_COUNT = "VideoRewardCount";
    static inline const std::string KEY_USER_TYPE = "UserType";
};

/// The stored user type.
USER_TYPE StoredUserType();
/// The user type `videosWatched` rewarded videos earn.
USER_TYPE UserTypeFor(int videosWatched);

} // namespace services
