#pragma once
// Global settings and flags. The stored ones are bools in the preference encoding (1 = true), written
// without an immediate flush; IsHackOwner lives in memory only and is false at every start.
//
// The advertisement entry points are the ones the screens call; they forward to the installed
// game::progression::AdsService and only log while none is installed.

#include <cstdint>
#include <functional>
#include <string>

namespace game::progression {

/// Static settings, flags and the advertisement entry points of the game flow.
class SystemVariables {
public:
    /// Sound effects on (key "Sound", default true).
    static bool IsSound();
    /// Switches sound effects.
    static void SetIsSound(bool value);
    /// Music on (key "Music", default true).
    static bool IsMusic();
    /// Switches music.
    static void SetIsMusic(bool value);
    /// Vibration on (key "Vibrate", default true).
    static bool IsVibrate();
    /// Switches vibration.
    static void SetIsVibrate(bool value);
    /// The game has never been started (key "FirstOpenGame", default true).
    static bool IsFirstOpenGame();
    /// Sets the first-start flag.
    static void SetIsFirstOpenGame(bool value);
    /// Developer switch of the advertisement layer (key "Brizzolan/OnMediation", default false).
    static bool IsOnMediation();
    /// Sets the developer mediation switch.
    static void SetIsOnMediation(bool value);
    /// Developer owner mode (not stored).
    static inline bool IsHackOwner = false;

    /// The platform's standard short vibration, when vibration is on.
    static void OnVibrate();
    /// A vibration of `miliseconds` at `amplitude`, when vibration is on.
    static void OnVibrate(std::int64_t miliseconds, int amplitude);

    /// The stored interstitial counter "CountShowInter".
    static int CountShowInter();
    /// Stores the interstitial counter.
    static void SetCountShowInter(int value);
    /// Offers an interstitial at placement `where` for `level` (the caller has counted it already).
    static void ShowInter(const std::string& where, int level);
    /// True when a rewarded video would play now (false while no advertisement layer is installed).
    static bool IsRewardReady();
    /// Asks for a rewarded video at `where`; `callback` hears whether it was earned (never, when none is
    /// ready).
    static void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
    /// The start-up app-open advertisement attempt.
    static void ShowAOA();
    /// Re-derives the user type from the rewarded videos watched.
    static void UpdateUserType();
};

} // namespace game::progression
