// The stand-in advertisement network: settings, load outcomes, the overlay's countdown and rewards.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/data_dir.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register.h"
#include "tests/support/asset_root.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::sdk::AdFormat;
using engine::sdk::AdNetwork;
using engine::sdk::AdNetworkSettings;

namespace {

// Gives each test a world of its own and a freshly reset AdNetwork, which is one shared instance
// for the whole process. Callbacks made by Recorder append to events, so a test can compare the
// exact order of what happened across several loads.
struct AdNetworkTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> events;

    AdNetworkTest() {
        // The world member already exists when this body runs. The banner and overlay are built
        // from UI components, so these are registered before any test shows one.
        engine::ui::RegisterComponents();
        AdNetwork::Instance().Reset();
    }
    // The body runs before the members are destroyed, so the network is reset while the world and
    // the events list its callbacks write to still exist.
    ~AdNetworkTest() override { AdNetwork::Instance().Reset(); }

    // The file name is only a label for messages; nothing is read from disk.
    AdNetworkSettings Settings(const char* json) {
        return AdNetworkSettings::FromJson(engine::Json::parse(json), "settings.json");
    }
    // The callbacks capture the fixture, not a copy of the list, so they must not be called after
    // it is gone. Failed loads and revenue carry a detail after a colon, such as "failed:NoFill";
    // the other events are bare words.
    engine::sdk::AdCallbacks Recorder() {
        engine::sdk::AdCallbacks c;
        c.loaded = [this](const auto&) { events.push_back("loaded"); };
        c.loadFailed = [this](const auto&, const engine::sdk::AdError& e) {
            events.push_back(std::string("failed:") + std::string(engine::sdk::AdErrorCodeName(e.code)));
        };
        c.displayed = [this](const auto&) { events.push_back("displayed"); };
        c.displayFailed = [this](const auto&, const auto&) { events.push_back("displayFailed"); };
        c.rewardGranted = [this](const auto&) { events.push_back("reward"); };
        c.hidden = [this](const auto&) { events.push_back("hidden"); };
        c.revenuePaid = [this](const engine::sdk::AdInfo& info) {
            events.push_back("revenue:" + info.platform);
        };
        return c;
    }
};

TEST_F(AdNetworkTest, AFaultyFieldKeepsItsDefaultAndIsReportedInOneLineWithItsPath) {
    // Each document holds one bad field beside a good one: the bad one keeps its default, the good one
    // still applies, and the log gets exactly one line naming the file and the field.
    struct Case {
        const char* json;
        const char* line; // what the one warning begins with
    } cases[] = {
        {R"({"seed": -1})", "settings.json: /seed: -1 is out of range"},
        {R"({"seed": 1e30})", "settings.json: /seed: 1e+30 is out of range"},
        {R"({"seed": 4294967296})", "settings.json: /seed: 4294967296 is out of range"},
        {R"({"seed": 2.5})", "settings.json: /seed: expected an integer"},
        {R"({"seed": "NaN"})", "settings.json: /seed: expected an integer"},
        {R"({"fillRate": "nan"})", "settings.json: /fillRate: expected a number"},
        {R"({"fillRate": 1e30})", "settings.json: /fillRate: 1e+30 is out of range"},
        {R"({"fillRate": -0.5})", "settings.json: /fillRate: -0.5 is out of range"},
        {R"({"loadDelaySeconds": 1e300})", "settings.json: /loadDelaySeconds: 1e+300 is out of range"},
        {R"({"adSeconds": 1e30})", "settings.json: /adSeconds: 1e+30 is out of range"},
        {R"({"adSeconds": "Infinity"})", "settings.json: /adSeconds: expected a number"},
        {R"({"bannerHeight": -5})", "settings.json: /bannerHeight: -5 is out of range"},
        {R"({"revenue": -0.01})", "settings.json: /revenue: -0.01 is out of range"},
        {R"({"showFails": "yes"})", "settings.json: /showFails: expected a boolean"},
        {R"({"platform": 7})", "settings.json: /platform: expected a string"},
        {R"({"failureSequence": [1]})", "settings.json: /failureSequence: expected an object"},
        {R"({"failureSequence": {"rewarded": "fail"}})",
         "settings.json: /failureSequence/rewarded: expected an array"},
        {R"({"failureSequence": {"banner": ["fill", "boom"]}})",
         "settings.json: /failureSequence/banner/1: \"boom\" is not fill, nofill or fail"},
        {R"({"failureSequence": {"inter": ["fail"]}})",
         "settings.json: /failureSequence/inter: unknown field"},
        {R"({"fillrate": 0.5})", "settings.json: /fillrate: unknown field"},
    };
    // The paths are JSON pointers, so "/failureSequence/banner/1" is the second entry, counted
    // from 0. 4294967296 is 2^32, one more than an unsigned 32-bit number can hold. Field names
    // are case-sensitive, which makes "fillrate" unknown rather than another spelling of
    // "fillRate".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::Json document = engine::Json::parse(c.json);
        // The good field is added here, so a table row needs to show only the bad one.
        document["network"] = "GoodNetwork";
        // A new capture for each case, made before FromJson runs, keeps earlier warnings out of
        // the count.
        support::LogCapture log;
        AdNetworkSettings s = AdNetworkSettings::FromJson(document, "settings.json");
        // The lines below read entry 0, so an empty log must stop the test here.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.Lines()[0].text.starts_with(c.line)) << log.Lines()[0].text;
        EXPECT_EQ(s.network, "GoodNetwork");
        // All the fields used in the table are compared, not just the faulty one, so a fault that
        // spills into a neighbouring field shows up too.
        const AdNetworkSettings defaults;
        EXPECT_EQ(s.seed, defaults.seed);
        EXPECT_EQ(s.fillRate, defaults.fillRate);
        EXPECT_EQ(s.loadDelaySeconds, defaults.loadDelaySeconds);
        EXPECT_EQ(s.adSeconds, defaults.adSeconds);
        EXPECT_EQ(s.bannerHeight, defaults.bannerHeight);
        EXPECT_EQ(s.revenue, defaults.revenue);
        EXPECT_EQ(s.showFails, defaults.showFails);
        EXPECT_EQ(s.platform, defaults.platform);
        // In the "boom" case the valid "fill" before it is dropped as well: one bad entry leaves
        // the whole failureSequence at its default.
        EXPECT_EQ(s.failureSequence, defaults.failureSequence);
    }
}

TEST_F(AdNetworkTest, ADocumentThatIsNoObjectGivesTheDefaultsInOneLine) {
    support::LogCapture log;
    // Valid JSON of the wrong kind: the fault is in the root itself, so the reported path is just
    // "/".
    AdNetworkSettings s = AdNetworkSettings::FromJson(engine::Json::parse("[1, 2]"), "settings.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("settings.json: /: expected an object"))
        << log.Lines()[0].text;
    EXPECT_EQ(s.seed, AdNetworkSettings{}.seed);
}

TEST_F(AdNetworkTest, TheSettingsFileNamesItselfInAFaultAndItsOtherFieldsStillApply) {
    support::AssetRoot assets;
    assets.Write("Settings/AdNetwork.json", R"({"seed": 1e30, "adSeconds": 2})");
    support::LogCapture log;
    AdNetworkSettings s = AdNetworkSettings::Load();
    ASSERT_EQ(log.Lines().size(), 1u);
    // Unlike FromJson above, which is handed a short label, Load puts the file's full path in the
    // message.
    EXPECT_TRUE(log.Lines()[0].text.starts_with((assets / "Settings/AdNetwork.json").string() + ": /seed: "))
        << log.Lines()[0].text;
    // 1 is the seed's default, kept because 1e30 was refused.
    EXPECT_EQ(s.seed, 1u);
    EXPECT_EQ(s.adSeconds, 2.0f);
}

TEST_F(AdNetworkTest, TheBannerIsAsTallAsItsSettingAndReportsTheScreenItCovers) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"bannerHeight": 200})"));
    EXPECT_EQ(ads.BannerScreenHeight(), 0.0f); // no banner yet
    // A banner needs no Load first, and an empty set of callbacks is accepted.
    ads.ShowBanner("unit", {});
    // 540x960 is half the 1080x1920 reference screen: 200 units are 100 pixels.
    EXPECT_FLOAT_EQ(ads.BannerScreenHeight(), 100.0f);
    EXPECT_FLOAT_EQ(ads.BannerScreenFraction(), 100.0f / 960.0f);
    engine::GameObject* banner = engine::GameObject::Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    // No frame runs in this test, so the layout is asked for directly before the corners are read.
    banner->GetComponent<engine::ui::Canvas>()->UpdateLayout();
    engine::Transform* strip = banner->GetTransform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    // The corners run from bottom left to top left to top right, so 0 to 1 measures the height and
    // 1 to 2 the width.
    auto corners = strip->GetGameObject()->GetComponent<engine::ui::RectTransform>()->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);                  // from the bottom edge
    EXPECT_FLOAT_EQ(corners[1].y, 100.0f);                // up to the reported height
    EXPECT_FLOAT_EQ(corners[2].x - corners[1].x, 540.0f); // across the whole width
    ads.HideBanner();
    EXPECT_EQ(ads.BannerScreenHeight(), 0.0f);
}

TEST_F(AdNetworkTest, TheShippedSettingsMakeEveryAdvertisementReady) {
    AdNetworkSettings s = AdNetworkSettings::Load();
    // A fill rate of 1 is not enough by itself: a scripted sequence is followed before the rate is
    // used, and showFails would refuse even a loaded advertisement.
    EXPECT_EQ(s.fillRate, 1.0);
    for (const auto& sequence : s.failureSequence)
        EXPECT_TRUE(sequence.empty());
    EXPECT_FALSE(s.showFails);
}

TEST_F(AdNetworkTest, LoadsAnswerAfterTheDelayFollowingTheSequenceThenTheFillRate) {
    // Each load takes the next entry of its format's sequence. The first fails with a network
    // error, the second fills, and the third finds the sequence used up and falls to the fill
    // rate, where 0 means no fill.
    AdNetwork::Instance().Configure(Settings(
        R"({"loadDelaySeconds": 0.5, "fillRate": 0, "failureSequence": {"interstitial": ["fail", "fill"]}})"));
    for (int i = 0; i < 3; ++i)
        AdNetwork::Instance().Load(AdFormat::Interstitial, "unit", Recorder());
    world.Frames(20); // a third of a second: nothing answered yet
    EXPECT_TRUE(events.empty());
    // 35 frames in all make 0.58 seconds, past the half-second delay.
    world.Frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:NetworkError", "loaded", "failed:NoFill"}));
    // The second load's success stands although the third one failed after it. Readiness is kept
    // per format, so the same unit name is not ready as a rewarded video.
    EXPECT_TRUE(AdNetwork::Instance().IsReady(AdFormat::Interstitial, "unit"));
    EXPECT_FALSE(AdNetwork::Instance().IsReady(AdFormat::Rewarded, "unit"));
}

TEST_F(AdNetworkTest, RewardComesOnlyWhenTheCountdownCompletes) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "adSeconds": 1})"));
    ads.Load(AdFormat::Rewarded, "rv", Recorder());
    // Show needs a loaded advertisement, so the load gets two frames to answer even with a delay
    // of zero.
    world.Frames(2);
    ASSERT_TRUE(ads.Show(AdFormat::Rewarded, "rv", "HINT"));
    EXPECT_NE(engine::GameObject::Find("AdOverlay"), nullptr);
    world.Frames(30);
    EXPECT_TRUE(ads.IsShowing());
    // Half of the one-second countdown is left; the tolerance equals three frames.
    EXPECT_NEAR(ads.Remaining(), 0.5f, 0.05f);
    // 61 frames in all, one more than a second needs, so rounding in the frame times cannot leave
    // the countdown just short.
    world.Frames(31);
    // The reward comes while the overlay is still up, and "hidden" is absent until the player
    // closes it.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "revenue:InkguardTestAds", "reward"}));
    // The player still closes it: the close button is the card's.
    auto* input = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    EXPECT_TRUE(input->ClickPath("AdOverlay/Card/Close"));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(events.back(), "hidden");
}

TEST_F(AdNetworkTest, ClosingARewardedVideoEarlyForfeitsTheReward) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "adSeconds": 5})"));
    ads.Load(AdFormat::Rewarded, "rv", Recorder());
    world.Frames(2);
    ASSERT_TRUE(ads.Show(AdFormat::Rewarded, "rv"));
    world.Frames(60);
    // Closed after one of the five seconds.
    EXPECT_TRUE(ads.Close());
    // About 6.7 seconds, longer than the whole video, so a countdown still running after the close
    // would have paid out by now.
    world.Frames(400);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 0);
    EXPECT_EQ(events.back(), "hidden");
    // With nothing left on screen, Close reports that it closed nothing.
    EXPECT_FALSE(ads.Close());
}

TEST_F(AdNetworkTest, ShowFailuresAndAutoCloseFollowTheSettings) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "showFails": true})"));
    // showFails leaves loading alone; only Show is refused.
    ads.Load(AdFormat::Interstitial, "i", Recorder());
    world.Frames(2);
    EXPECT_FALSE(ads.Show(AdFormat::Interstitial, "i"));
    EXPECT_EQ(events.back(), "displayFailed");
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "i")); // a failed show uses the advertisement up

    // Emptied so that the last event checked below can only come from the second half.
    events.clear();
    // The new settings say nothing of showFails, so it returns to its default and the next Show
    // succeeds.
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "adSeconds": 0.5, "autoClose": true})"));
    ads.Load(AdFormat::Interstitial, "i", Recorder());
    world.Frames(2);
    ASSERT_TRUE(ads.Show(AdFormat::Interstitial, "i"));
    // 40 frames are 0.67 seconds, past the half-second advertisement, and nothing here calls
    // Close.
    world.Frames(40);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(events.back(), "hidden");
}

TEST_F(AdNetworkTest, NothingShowsWhenNothingIsLoaded) {
    EXPECT_FALSE(AdNetwork::Instance().Show(AdFormat::AppOpen, "aoa"));
    EXPECT_FALSE(AdNetwork::Instance().IsShowing());
    // A refused Show must not leave an overlay behind.
    EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr);
}

} // namespace
