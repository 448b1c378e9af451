/*
 * Maps between user types, their stored names and the video counts that earn them.
 */
#include "services/user_type.h"

#include "toolkit/rw_player_prefs.h"

#include <array>

namespace services {

namespace {

// The order must follow USER_TYPE's values 0 to 3, since both lookups treat the index as the enum
// value.
constexpr std::array<std::string_view, 4> kUserTypeNames{"DEFAULT", "Ads_TimeAutoShow_RV1",
                                                         "Ads_TimeAutoShow_RV3", "Ads_TimeAutoShow_RV5"};

} // namespace

std::string_view UserTypeName(USER_TYPE type) {
    return kUserTypeNames.at(static_cast<std::size_t>(type));
}

USER_TYPE UserTypeFromName(std::string_view name) {
    // Starts at 1 because DEFAULT, at 0, is the fallback anyway.
    for (std::size_t i = 1; i < kUserTypeNames.size(); ++i)
        if (kUserTypeNames[i] == name) return static_cast<USER_TYPE>(i);
    return USER_TYPE::DEFAULT;
}

USER_TYPE StoredUserType() {
    return UserTypeFromName(RW::Tools::RWPlayerPrefs::GetString(AdsKeys::KEY_USER_TYPE, "DEFAULT"));
}

USER_TYPE UserTypeFor(int videosWatched) {
    // Tested from the highest threshold down: 4 videos fail >= 5, pass >= 3 and give RV3.
    return videosWatched >= 5   ? USER_TYPE::Ads_TimeAutoShow_RV5
           : videosWatched >= 3 ? USER_TYPE::Ads_TimeAutoShow_RV3
           : videosWatched >= 1 ? USER_TYPE::Ads_TimeAutoShow_RV1
                                : USER_TYPE::DEFAULT;
}

} // namespace services
