/*
 * Gives the game flow static access to stored settings and to the advertisement service. Settings
 * go straight to the player preferences with a default for a missing key, and no copy is cached
 * here. The advertisement calls look up the current service each time, so one installed or removed
 * later is picked up at the next call.
 */
#include "game/progression/system_variables.h"

#include "engine/core/log.h"
#include "engine/device/vibration.h"
#include "game/progression/ads_service.h"
#include "game/progression/key.h"
#include "toolkit/rw_player_prefs.h"

using game::progression::AdsService;

namespace game::progression {

using RW::Tools::RWPlayerPrefs;

namespace {

// The one preference name composed here; the other settings take theirs whole from Key.
const std::string kOnMediation = Key::key + "OnMediation";

} // namespace

bool SystemVariables::IsSound() {
    return RWPlayerPrefs::GetBool(Key::keySound, true);
}
void SystemVariables::SetIsSound(bool value) {
    RWPlayerPrefs::SetBool(Key::keySound, value);
}
bool SystemVariables::IsMusic() {
    return RWPlayerPrefs::GetBool(Key::keyMusic, true);
}
void SystemVariables::SetIsMusic(bool value) {
    RWPlayerPrefs::SetBool(Key::keyMusic, value);
}
bool SystemVariables::IsVibrate() {
    return RWPlayerPrefs::GetBool(Key::keyVibrate, true);
}
void SystemVariables::SetIsVibrate(bool value) {
    RWPlayerPrefs::SetBool(Key::keyVibrate, value);
}
// A missing key reads as true, so the game counts as never opened until something stores false;
// reading does not clear the flag.
bool SystemVariables::IsFirstOpenGame() {
    return RWPlayerPrefs::GetBool(Key::keyFirstOpenGame, true);
}
void SystemVariables::SetIsFirstOpenGame(bool value) {
    RWPlayerPrefs::SetBool(Key::keyFirstOpenGame, value);
}
bool SystemVariables::IsOnMediation() {
    return RWPlayerPrefs::GetBool(kOnMediation, false);
}
void SystemVariables::SetIsOnMediation(bool value) {
    RWPlayerPrefs::SetBool(kOnMediation, value);
}

// The setting is read at each call, so switching vibration off takes effect from the next request.
void SystemVariables::OnVibrate() {
    if (IsVibrate()) engine::Device::Vibrate();
}

void SystemVariables::OnVibrate(std::int64_t miliseconds, int amplitude) {
    if (IsVibrate()) engine::Device::Vibrate(miliseconds, amplitude);
}

int SystemVariables::CountShowInter() {
    return RWPlayerPrefs::GetInt(Key::keyCountShowInter, 0);
}

// Overwrites the stored count rather than adding to it, so a caller that counts must read, add one
// and store.
void SystemVariables::SetCountShowInter(int value) {
    RWPlayerPrefs::SetInt(Key::keyCountShowInter, value);
}

void SystemVariables::ShowInter(const std::string& where, int level) {
    if (AdsService* ads = AdsService::Current()) {
        ads->ShowInter(where, level);
        return;
    }
    engine::Log::Info("Show inter ", where, " level ", level, " (no advertisement layer)");
}

bool SystemVariables::IsRewardReady() {
    const AdsService* ads = AdsService::Current();
    // A missing service and a service without a ready video both give false, and callers cannot
    // tell them apart here.
    return ads && ads->IsRewardReady();
}

void SystemVariables::ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) {
    if (AdsService* ads = AdsService::Current()) {
        // The callback is handed over to the service, which decides when it runs. Without a
        // service it is dropped uncalled, so no caller may depend on it to continue.
        ads->ShowRewardAds(std::move(callback), where, level);
        return;
    }
    engine::Log::Info("Show Reward Ads : Not Ready (no advertisement layer) ", where, " level ", level);
}

// With no service installed this does nothing, and unlike the interstitial and reward calls it
// leaves no log line.
void SystemVariables::ShowAOA() {
    if (AdsService* ads = AdsService::Current()) ads->ShowAOA();
}

void SystemVariables::UpdateUserType() {
    if (AdsService* ads = AdsService::Current()) ads->UpdateUserType();
}

} // namespace game::progression
