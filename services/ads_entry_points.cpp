/*
 * Puts the owner-mode check, logging and reward counting in front of the facade's advertisement
 * calls. Interstitial opportunities go on to AdsConfig, which has the last word on showing. Each
 * earned rewarded video raises a stored count, from which the user type is derived again, and a
 * changed type makes AdsConfig reload its limits.
 */
#include "services/ads_entry_points.h"

#include "engine/core/log.h"
#include "services/ads_config.h"
#include "services/developer_switches.h"
#include "services/log_manager.h"
#include "services/qn_interface.h"
#include "toolkit/rw_player_prefs.h"

using services::AdsKeys;
using services::DeveloperSwitches;

namespace services {

using RW::Tools::RWPlayerPrefs;

namespace {

// The count must rise first, because UpdateUserType reads it back from the stored preferences.
void CountRewardedVideo() {
    RWPlayerPrefs::IncrementInt(AdsKeys::KEY_VIDEO_REWARD_COUNT);
    AdsEntryPoints::UpdateUserType();
}

} // namespace

void AdsEntryPoints::ShowInter(const std::string& where, int level) {
    if (!QN_Interface::Current() || DeveloperSwitches::OwnerMode()) return;
    engine::Log::Warning("Check Show inter!");
    LogManager::LogAds(TQNetWork::AdsType::Interstitial, where, level);
    if (AdsConfig* config = AdsConfig::Instance()) config->CheckShowInterAds(where, level);
}

bool AdsEntryPoints::IsRewardReady() {
    if (DeveloperSwitches::OwnerMode()) return true;
    const QN_Interface* facade = QN_Interface::Current();
    return facade && facade->IsRewardReady();
}

void AdsEntryPoints::ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) {
    // Owner mode grants the reward at once, without an advertisement, but still counts it, so the
    // user type can move here as well.
    if (DeveloperSwitches::OwnerMode()) {
        CountRewardedVideo();
        if (callback) callback(true);
        return;
    }
    // The callback is captured by value, so it stays valid after this method returns. An earned
    // video is counted first, so the callback already sees the new user type. An unearned one is
    // reported but not counted.
    auto wrapped = [callback](bool earned) {
        if (earned) CountRewardedVideo();
        if (callback) callback(earned);
    };
    LogManager::LogAds(TQNetWork::AdsType::RewardedVideo, where, level);
    if (QN_Interface* facade = QN_Interface::Current())
        facade->ShowRewardAds(where, level, wrapped);
    else
        engine::Log::Info("Show Reward Ads : Not Ready");
}

void AdsEntryPoints::ShowAOA() {
    if (DeveloperSwitches::OwnerMode()) return;
    if (QN_Interface* facade = QN_Interface::Current()) facade->ShowAppOpenAd();
}

void AdsEntryPoints::UpdateUserType() {
    int count = RWPlayerPrefs::GetInt(AdsKeys::KEY_VIDEO_REWARD_COUNT, 0);
    USER_TYPE type = services::UserTypeFor(count);
    // Read before the new name is stored; afterwards both would be the same and no change would be
    // noticed.
    USER_TYPE old = UserType();
    RWPlayerPrefs::SetString(AdsKeys::KEY_USER_TYPE, UserTypeName(type));
    engine::Log::Info("===========> _TypeUserSaved: ", UserTypeName(old),
                      " | USERTYPENEW: ", UserTypeName(type));
    // GetConfig restarts the interstitial clock, so it runs only when the type has really changed.
    if (old != type)
        if (AdsConfig* config = AdsConfig::Instance()) config->GetConfig();
}

} // namespace services
