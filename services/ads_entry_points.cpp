#include "services/ads_entry_points.h"

#include "engine/core/log.h"
#include "services/ads_config.h"
#include "services/log_manager.h"
#include "services/qn_interface.h"
#include "toolkit/rw_player_prefs.h"

#include <array>

using RW::Tools::RWPlayerPrefs;

namespace {

constexpr std::array<std::string_view, 4> kUserTypeNames{"DEFAULT", "Ads_TimeAutoShow_RV1",
                                                         "Ads_TimeAutoShow_RV3", "Ads_TimeAutoShow_RV5"};

void CountRewardedVideo() {
    RWPlayerPrefs::IncrementInt(AdsEntryPoints::KEY_VIDEO_REWARD_COUNT);
    AdsEntryPoints::UpdateUserType();
}

} // namespace

std::string_view UserTypeName(USER_TYPE type) {
    return kUserTypeNames.at(static_cast<std::size_t>(type));
}

USER_TYPE UserTypeFromName(std::string_view name) {
    for (std::size_t i = 1; i < kUserTypeNames.size(); ++i)
        if (kUserTypeNames[i] == name) return static_cast<USER_TYPE>(i);
    return USER_TYPE::DEFAULT;
}

USER_TYPE AdsEntryPoints::UserType() {
    return UserTypeFromName(RWPlayerPrefs::GetString(KEY_USER_TYPE, "DEFAULT"));
}

void AdsEntryPoints::ShowInter(const std::string& where, int level) {
    if (!QN_Interface::current || IsHackOwner()) return;
    engine::Log::Warning("Check Show inter!");
    LogManager::LogAds(TQNetWork::AdsType::Interstitial, where, level);
    if (AdsConfig* config = AdsConfig::Instance()) config->CheckShowInterAds(where, level);
}

void AdsEntryPoints::ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) {
    if (IsHackOwner()) {
        CountRewardedVideo();
        if (callback) callback(true);
        return;
    }
    auto wrapped = [callback](bool earned) {
        if (earned) CountRewardedVideo();
        if (callback) callback(earned);
    };
    LogManager::LogAds(TQNetWork::AdsType::RewardedVideo, where, level);
    if (QN_Interface* facade = QN_Interface::current.Get())
        facade->ShowRewardAds(where, level, wrapped);
    else
        engine::Log::Info("Show Reward Ads : Not Ready");
}

void AdsEntryPoints::ShowAOA() {
    if (IsHackOwner()) return;
    if (QN_Interface* facade = QN_Interface::current.Get()) facade->ShowAppOpenAd();
}

void AdsEntryPoints::UpdateUserType() {
    int count = RWPlayerPrefs::GetInt(KEY_VIDEO_REWARD_COUNT, 0);
    USER_TYPE type = count >= 5   ? USER_TYPE::Ads_TimeAutoShow_RV5
                     : count >= 3 ? USER_TYPE::Ads_TimeAutoShow_RV3
                     : count >= 1 ? USER_TYPE::Ads_TimeAutoShow_RV1
                                  : USER_TYPE::DEFAULT;
    USER_TYPE old = UserType();
    RWPlayerPrefs::SetString(KEY_USER_TYPE, UserTypeName(type));
    engine::Log::Info("===========> _TypeUserSaved: ", UserTypeName(old),
                      " | USERTYPENEW: ", UserTypeName(type));
    if (old != type)
        if (AdsConfig* config = AdsConfig::Instance()) config->GetConfig();
}
