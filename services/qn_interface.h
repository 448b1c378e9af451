#pragma once
// QN_Interface: the service facade the screens talk to. One instance (`current`); a later copy destroys
// its own object. It keeps the remote configuration's values it was last told of, the flags the
// app-open advertisement's gate reads, and forwards advertisement, store, rating and session calls.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "services/data_remote.h"

#include <functional>
#include <string>
#include <vector>

namespace services {

/// The service facade.
class QN_Interface : public engine::Component {
public:
    /// The live facade, or nullptr.
    static QN_Interface* Current() { return current.Get(); }

    /// Keeps `dataRemote` = the current remote configuration's values.
    void DoneRemoteSettings();

    /// Shows an interstitial now (the frequency rules have already said yes).
    void ShowInterAds(const std::string& where, int level);
    /// True when a rewarded video would show now.
    bool IsRewardReady() const;
    /// Shows a rewarded video; `callback` hears whether it was earned.
    void ShowRewardAds(const std::string& where, int level, std::function<void(bool)> callback);
    /// Shows the banner.
    void ShowBanner();
    /// Hides the banner.
    void DestroyBanner();
    /// The app-open gate: first start, rating and promotion popups, then the ad itself 1 s later.
    void ShowAppOpenAd();
    /// The app returns from the background (or goes to it).
    void OnApplicationPause(bool paused) override;

    /// The app-open permission of the game manager (true by default).
    bool IsShowAOA() const { return isShowAOA; }
    /// Setting false holds app-open advertisements for 5 s of game time; true changes nothing else.
    void SetIsShowAOA(bool value);

    /// Opens the game's store page (update popup).
    void OpenUpdate();
    /// Opens the store page for a five-star rating; holds app-open advertisements meanwhile.
    void RateInApp();
    /// Asks the store for an in-app review.
    void ShowReviewInApp();
    /// Clears the rating flow's flag 3 s from now.
    void DelayChangerateProgress();
    /// Counts an analytics start-up and reports the 3rd to 6th.
    void LogSessionStart();
    /// The store page address of this game.
    static std::string StoreUrl();

    DataRemote dataRemote;
    bool isRateProgress = false;
    bool isJustLaunch = true;
    bool isShowAOA = true;

    int factorCheckShowRate = 4;
    int coinAddPush = 5000;
    int timeSpinWait = 30;
    int timeWatchAdsFreeCoin = 600;
    float version = 0, version_AdrForReview = 0, version_IosForReview = 0;
    bool isForReview = false, isPush = false, isOpenShowPush = false;
    int indexShowAdsPowerMode = 0;
    std::string linkPush, packageNamePush, linkPushGame, nameGamePush, linkIconPush, packagePush, UrlMoreGame,
        UrlIconMoreGame, idIOS, productID;
    std::vector<std::string> linkApp, linkIcon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QN_Interface> current;
};

} // namespace services
