// The advertisement rules: interstitial frequency, user types, fallback, retries, app-open gates and
// the owner mode, over the stand-in network.

#include "services/analytics_bootstrap.h"
#include "services/app_open_ad_manager.h"
#include "services/services_host.h"
#include "services_fixture.h"
#include "tests/support/refusing_port.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using services::AdsConfig;
using services::AdsEntryPoints;
using services::AnalyticsBootstrap;
using services::AppOpenAdManager;
using services::DataRemote;
using services::QN_Ads;
using services::QN_Interface;
using services::RemoteConfigData;
using services::RemoteConfigManager;

namespace services_test {
namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdNetwork;

// Plays the ad rules against a simulated network by asking for ads as the game would and looking
// at what comes up. Install starts the services and sets how the network answers, and Remote then
// pushes a configuration through the same callback the services listen to. Opportunity and
// WatchRewarded each make one request, close the ad that appears and run a few frames so the next
// one can load. Counters, user type and first-play state live in RWPlayerPrefs, so a test's steps
// build on each other and their order matters.
class AdsRulesTest : public ServicesFixture {
protected:
    // Passing settle as false returns before a single frame has run, for a test that has to watch
    // the very first load itself. Otherwise the ads are loaded on return, provided the settings
    // keep the load delay at zero.
    void Install(const char* networkSettings = R"({"loadDelaySeconds": 0, "adSeconds": 0.5})",
                 bool settle = true) {
        auto settings = engine::sdk::AdNetworkSettings::FromJson(engine::Json::parse(networkSettings),
                                                                 "ad network settings");
        services::Install({.servicesUrl = support::RefusingServicesUrl(), .withAds = true});
        AdNetwork::Instance().Configure(settings); // after Install, which reads the shipped settings
        if (settle) Run(0.1f);                     // initialised; first loads answered
    }
    // Builds on a default RemoteConfigData at each call, so fields the callback leaves alone go
    // back to their defaults instead of keeping what an earlier Remote call set. Raising
    // OnCallback afterwards makes the services take the new values over.
    void Remote(const std::function<void(DataRemote&)>& change) {
        RemoteConfigData config;
        change(config.data);
        RemoteConfigManager::SetConfig(config);
        TQNetWork::NetManager::OnCallback.Raise();
    }
    /// One opportunity as the game flow makes it; true when an interstitial came up (then closed).
    bool Opportunity(int level, const char* where = "GAMEPLAY_WIN") {
        // The count goes up here, before the request, because ShowInter checks it but leaves
        // raising it to the caller. With a step of 3 the counts seen are 1, 2 and 3, and the third
        // one shows.
        RWPlayerPrefs::SetInt("CountShowInter", RWPlayerPrefs::GetInt("CountShowInter", 0) + 1);
        AdsEntryPoints::ShowInter(where, level);
        // Read with no frame in between, so the interstitial has to come up inside the ShowInter
        // call itself.
        bool shown = AdNetwork::Instance().IsShowing();
        if (shown) {
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f); // game time stands still behind the card
            AdNetwork::Instance().Close();
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        }
        Run(0.05f); // the next interstitial loads
        return shown;
    }
    /// A rewarded video watched to the end; the requester's answer, or -1 when it never came.
    int WatchRewarded(bool toTheEnd = true) {
        // Three outcomes stay apart: 1 for a reward earned, 0 for a video closed too soon, and -1
        // when the callback was not called at all.
        int answer = -1;
        AdsEntryPoints::ShowRewardAds([&](bool earned) { answer = earned ? 1 : 0; }, "HINT", 3);
        if (AdNetwork::Instance().IsShowing()) {
            // These frames have to outlast adSeconds, or the close below counts as an early one.
            // The default of 0.5 s is chosen to fit.
            if (toTheEnd) world->Frames(40);
            AdNetwork::Instance().Close();
        }
        Run(0.05f);
        return answer;
    }
};

TEST_F(AdsRulesTest, CountModeShowsEveryStepthOpportunityAtOrAboveTheStartLevel) {
    // A step of 0 acts like a step of 1 and shows each time. The last row keeps the step at 1, so
    // only level 4 being under start level 5 can hold the interstitials back.
    struct Case {
        int start, step, level;
        std::vector<bool> shows;
    } cases[] = {
        {1, 3, 4, {false, false, true, false, false, true}},
        {1, 1, 4, {true, true, true}},
        {1, 0, 4, {true, true, true}},
        {5, 1, 4, {false, false, false}}, // below the start level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " step " + std::to_string(c.step));
        // Each row counts from zero; a remainder from the row before would move the position at
        // which the first interstitial shows.
        RWPlayerPrefs::SetInt("CountShowInter", 0);
        Install();
        Remote([&](DataRemote& d) {
            d.ANDROID_Inter_StartShow = c.start;
            d.ANDROID_Inter_StepShow = c.step;
            d.ANDROID_Inter_TimeAutoShow = 0;
        });
        // Opened after Install and Remote, so the exact line counts below cover the opportunities
        // alone.
        engine::testing::LogCapture log;
        std::vector<bool> shows;
        for (std::size_t i = 0; i < c.shows.size(); ++i)
            shows.push_back(Opportunity(c.level));
        EXPECT_EQ(shows, c.shows);
        // Every opportunity is logged and sends its record, shown or not.
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Check Show inter!"),
                  static_cast<long>(c.shows.size()));
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "CSAdLog"),
                  static_cast<long>(c.shows.size()));
        // The next row calls Install again, which needs a new world and cleared service state.
        NewWorld();
        ResetServiceState();
    }
}

TEST_F(AdsRulesTest, TheOpportunityCountSurvivesARestart) {
    Install();
    Remote([](DataRemote& d) {
        d.ANDROID_Inter_StepShow = 3;
        d.ANDROID_Inter_TimeAutoShow = 0;
    });
    EXPECT_FALSE(Opportunity(2));
    EXPECT_FALSE(Opportunity(2));
    // No Remote call follows the restart, so both the step of 3 and the count of 2 have to come
    // from storage. The next opportunity makes the count 3 and shows; had the count been lost it
    // would be 1 and nothing would come up.
    Restart();
    ResetServiceState();
    Install();
    AdsConfig::Instance()->GetConfig(); // the cached configuration, as a new run reads it
    EXPECT_TRUE(Opportunity(2));
    // Showing sets the count back to zero. The default of -1 tells a stored zero from a missing
    // key.
    EXPECT_EQ(RWPlayerPrefs::GetInt("CountShowInter", -1), 0);
}

TEST_F(AdsRulesTest, TimeModeShowsOnlyAfterThirtySecondsOfPlay) {
    Install();
    Remote([](DataRemote& d) { d.ANDROID_Inter_TimeAutoShow = 30; });
    Run(10);
    EXPECT_FALSE(Opportunity(3));
    // The refused try at 10 s must not restart the clock: 10 + 20.5 passes 30 s, while 20.5 s
    // alone would not.
    Run(20.5f);
    EXPECT_TRUE(Opportunity(3));
    Run(10);
    EXPECT_FALSE(Opportunity(3)); // the clock restarted with the interstitial
}

TEST_F(AdsRulesTest, RewardedVideosSwitchTheUserTypeAtOneThreeAndFive) {
    Install();
    // The type changes on videos 1, 3 and 5 and holds on 2, 4 and 6, so each threshold is checked
    // on the video that reaches it and on the one after.
    const char* expected[] = {"Ads_TimeAutoShow_RV1", "Ads_TimeAutoShow_RV1", "Ads_TimeAutoShow_RV3",
                              "Ads_TimeAutoShow_RV3", "Ads_TimeAutoShow_RV5", "Ads_TimeAutoShow_RV5"};
    const int seconds[] = {30, 30, 50, 50, 70, 70};
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(WatchRewarded(), 1) << "video " << i + 1;
        EXPECT_EQ(RWPlayerPrefs::GetString("UserType"), expected[i]);
        EXPECT_EQ(AdsConfig::Instance()->timeAutoShowAds, seconds[i]);
        EXPECT_TRUE(AdsConfig::Instance()->isAutoShowAds);
    }
    EXPECT_EQ(RWPlayerPrefs::GetInt("VideoRewardCount"), 6);
    EXPECT_EQ(RWPlayerPrefs::GetInt("ShowRVCount"), 6);
}

TEST_F(AdsRulesTest, ARewardedVideoClosedEarlyEarnsNothingAndOneNotReadyNeverAnswers) {
    // A video of 5 s is still playing when WatchRewarded(false) closes it at once.
    Install(R"({"loadDelaySeconds": 0, "adSeconds": 5})");
    // The loaded video still shows; every load after it finds no fill.
    AdNetwork::Instance().Configure(engine::sdk::AdNetworkSettings{.fillRate = 0, .loadDelaySeconds = 0});
    // Closing early still answers the requester, with false, so the result is 0 and not -1.
    EXPECT_EQ(WatchRewarded(false), 0);
    EXPECT_EQ(RWPlayerPrefs::GetInt("VideoRewardCount"), 0);
    Run(70); // the next video fails to load and keeps failing
    engine::testing::LogCapture log;
    EXPECT_EQ(WatchRewarded(), -1);
    EXPECT_TRUE(log.Contains("Show Reward Ads : Not Ready"));
}

TEST_F(AdsRulesTest, WithoutAMediationInterstitialTheFallbackLoadsAndShowsNextTime) {
    // The mediation's first load finds no fill; the fallback's first load fills.
    Install(
        R"({"loadDelaySeconds": 0, "adSeconds": 0.5, "failureSequence": {"interstitial": ["nofill", "fill"]}})");
    Remote([](DataRemote& d) { d.ANDROID_Inter_TimeAutoShow = 0; });
    // Opened after Install, so the fallback request found below was caused by the opportunity and
    // not by start-up.
    engine::testing::LogCapture log;
    // Nothing can show yet, but the miss makes the fallback request its own ad. The short run at
    // the end of Opportunity gives that load time to finish.
    EXPECT_FALSE(Opportunity(3));
    EXPECT_TRUE(log.Contains("Requesting Interstitial ad."));
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
    EXPECT_TRUE(Opportunity(3));
    EXPECT_TRUE(log.Contains("HandleAdOpening event received"));
}

TEST_F(AdsRulesTest, SevenLoadFailuresRetryAfterTwoFourEightSixteenThirtyTwoAndSixtyFourSeconds) {
    // Without settling, the loop sees the first failure in the frame it happens. Settling first
    // could record it up to 0.1 s late, more than the 0.05 s tolerance on the gaps.
    Install(R"({"loadDelaySeconds": 0, "failureSequence":
                {"interstitial": ["fail", "fail", "fail", "fail", "fail", "fail", "fail", "fail"]}})",
            false);
    QN_Ads* ads = QN_Ads::Current();
    ASSERT_NE(ads, nullptr);
    std::vector<double> failedAt;
    int seen = 0;
    // Eight failures give seven gaps, which add up to 190 s. The 400 s limit ends the loop if the
    // retries stop coming.
    while (failedAt.size() < 8 && engine::Time::TimeSinceStart() < 400) {
        world->Frame();
        if (ads->retryAttemptInter != seen) {
            seen = ads->retryAttemptInter;
            failedAt.push_back(engine::Time::TimeSinceStart());
        }
    }
    ASSERT_EQ(failedAt.size(), 8u);
    // The wait doubles from 2 s and stops growing at 64 s, so the seventh gap is 64 again and not
    // 128.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(failedAt[i + 1] - failedAt[i], waits[i], 0.05) << "retry " << i + 1;
}

TEST_F(AdsRulesTest, EveryAppOpenGate) {
    Install(R"({"loadDelaySeconds": 0, "adSeconds": 0.5})");
    QN_Interface* facade = QN_Interface::Current();
    ASSERT_NE(facade, nullptr);
    // Each try takes about 1.15 s, and that time counts towards the waits tested below.
    auto tryAppOpen = [&] {
        facade->ShowAppOpenAd();
        Run(1.1f);
        bool shown = AdNetwork::Instance().IsShowing();
        if (shown) AdNetwork::Instance().Close();
        Run(0.05f);
        return shown;
    };
    // The very first trigger after installation never shows one.
    EXPECT_FALSE(tryAppOpen());
    EXPECT_EQ(RWPlayerPrefs::GetInt("FirstPlay"), 1);
    // A rating or promotion popup holds them for 5 s.
    facade->SetIsShowAOA(false);
    EXPECT_FALSE(tryAppOpen());
    // The first try used 1.15 s of the 5 s hold; 4 s more makes 5.15.
    Run(4);
    EXPECT_TRUE(tryAppOpen());
    // Not for 10 s after one was closed.
    EXPECT_FALSE(tryAppOpen());
    // About 1.2 s have gone by since the close, so 9 s more just passes the 10 s gap.
    Run(9);
    EXPECT_TRUE(tryAppOpen());
    // Not while the rating flow runs.
    Run(11);
    facade->isRateProgress = true;
    EXPECT_FALSE(tryAppOpen());
    facade->isRateProgress = false;
    // Not while an interstitial is open, nor for 2 s after it closed.
    Remote([](DataRemote& d) { d.ANDROID_Inter_TimeAutoShow = 0; });
    // ShowInter is called directly here, without Opportunity, so the count has to be set by hand.
    RWPlayerPrefs::SetInt("CountShowInter", 1);
    AdsEntryPoints::ShowInter("GAMEPLAY_WIN", 5);
    ASSERT_TRUE(AdNetwork::Instance().IsShowing());
    AdNetwork::Instance().Close();
    EXPECT_FALSE(tryAppOpen());
    // The refused try ended 1.15 s after the interstitial closed; one more second passes the 2 s
    // limit.
    Run(1);
    EXPECT_TRUE(tryAppOpen());
}

TEST_F(AdsRulesTest, AllThreeAppOpenUnitsFailingReturnsToTheFirstAndWaits) {
    // Opened before Install, because the first requests already go out while it settles.
    engine::testing::LogCapture log;
    Install(R"({"loadDelaySeconds": 0, "failureSequence": {"appOpen": ["fail", "fail", "fail"]}})");
    Run(1);
    AppOpenAdManager* manager = AppOpenAdManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Tiers count from 1. Being back at 1 with exactly three requests logged shows that the third
    // failure did not start a new round at once.
    EXPECT_EQ(manager->tierIndex, 1);
    EXPECT_FALSE(manager->IsAdAvailable());
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const std::string& l) { return l.starts_with("Start request Open App Ads Tier"); }),
        3);
}

TEST_F(AdsRulesTest, OwnerModeGrantsRewardsAtOnceAndSkipsInterstitialsAndTheStartUpAppOpen) {
    Install();
    FakeDeveloperSwitches switches;
    switches.owner = true;
    // Rules out the first-play gate, so a missing app-open ad below is due to owner mode.
    RWPlayerPrefs::SetInt("FirstPlay", 1);
    bool earned = false;
    AdsEntryPoints::ShowRewardAds([&](bool e) { earned = e; }, "SHOP", 7);
    // No frame runs before this check, so the reward has to be granted inside the call. It still
    // counts as a watched video.
    EXPECT_TRUE(earned);
    EXPECT_FALSE(AdNetwork::Instance().IsShowing());
    EXPECT_EQ(RWPlayerPrefs::GetInt("VideoRewardCount"), 1);
    EXPECT_FALSE(Opportunity(9));
    AdsEntryPoints::ShowAOA();
    Run(1.1f);
    EXPECT_FALSE(AdNetwork::Instance().IsShowing());
    // Coming back from the background still may show one.
    world->NotifyPause(false);
    Run(1.1f);
    EXPECT_TRUE(AdNetwork::Instance().IsShowing());
}

TEST_F(AdsRulesTest, RevenueReachesAnalyticsWithTheStandInPlatformName) {
    Install();
    Run(0.2f); // the analytics dependency answer arrives on the main thread
    // Waits for the worker threads first; the frames run after it then deliver what they left for
    // the main thread.
    engine::sdk::Analytics::JoinWorkers();
    Run(0.1f);
    ASSERT_TRUE(AnalyticsBootstrap::IsReady());
    Remote([](DataRemote& d) { d.ANDROID_Inter_TimeAutoShow = 0; });
    EXPECT_TRUE(Opportunity(3));
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<engine::Json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(engine::Json::parse(line));
    auto impression = std::find_if(lines.begin(), lines.end(), [](const engine::Json& l) {
        return l["event"] == "ad_impression" && l["params"]["ad_format"] == "INTER";
    });
    ASSERT_NE(impression, lines.end());
    EXPECT_EQ((*impression)["params"]["ad_platform"], "InkguardTestAds");
    EXPECT_EQ((*impression)["params"]["currency"], "USD");
    // The exact size also catches a parameter added to the event, which the checks by name would
    // miss.
    EXPECT_EQ((*impression)["params"].size(), 6u);
}

} // namespace
} // namespace services_test
