// The stand-in advertisement network: settings, load outcomes, the overlay's countdown and rewards.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/data_dir.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::sdk::AdFormat;
using engine::sdk::AdNetwork;
using engine::sdk::AdNetworkSettings;

namespace {

struct AdNetworkTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> events;

    AdNetworkTest() {
        engine::ui::RegisterComponents();
        AdNetwork::Instance().Reset();
    }
    ~AdNetworkTest() override { AdNetwork::Instance().Reset(); }

    AdNetworkSettings Settings(const char* json) {
        std::string error;
        auto s = AdNetworkSettings::FromJson(engine::Json::parse(json), error);
        EXPECT_TRUE(s) << error;
        return s.value_or(AdNetworkSettings{});
    }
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

TEST_F(AdNetworkTest, MalformedSettingsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"([1, 2])", "JSON object"},
        {R"({"fillRate": "all"})", "fillRate"},
        {R"({"fillRate": 1.5})", "fillRate must lie"},
        {R"({"adSeconds": -1})", "adSeconds"},
        {R"({"autoClose": 1})", "autoClose"},
        {R"({"bannerHeight": -5})", "bannerHeight"},
        {R"({"bannerHeight": "tall"})", "bannerHeight"},
        {R"({"failureSequence": {"interstitial": ["boom"]}})", "boom"},
        {R"({"failureSequence": {"rewarded": "fail"}})", "rewarded must be a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AdNetworkSettings::FromJson(engine::Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST_F(AdNetworkTest, TheBannerIsAsTallAsItsSettingAndReportsTheScreenItCovers) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"bannerHeight": 200})"));
    EXPECT_EQ(ads.BannerScreenHeight(), 0.0f); // no banner yet
    ads.ShowBanner("unit", {});
    // 540x960 is half the 1080x1920 reference screen: 200 units are 100 pixels.
    EXPECT_FLOAT_EQ(ads.BannerScreenHeight(), 100.0f);
    EXPECT_FLOAT_EQ(ads.BannerScreenFraction(), 100.0f / 960.0f);
    engine::GameObject* banner = engine::GameObject::Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    banner->GetComponent<engine::ui::Canvas>()->UpdateLayout();
    engine::Transform* strip = banner->GetTransform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    auto corners = strip->GetGameObject()->GetComponent<engine::ui::RectTransform>()->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);                  // from the bottom edge
    EXPECT_FLOAT_EQ(corners[1].y, 100.0f);                // up to the reported height
    EXPECT_FLOAT_EQ(corners[2].x - corners[1].x, 540.0f); // across the whole width
    ads.HideBanner();
    EXPECT_EQ(ads.BannerScreenHeight(), 0.0f);
}

TEST_F(AdNetworkTest, TheShippedSettingsMakeEveryAdvertisementReady) {
    AdNetworkSettings s = AdNetworkSettings::Load();
    EXPECT_EQ(s.fillRate, 1.0);
    for (const auto& sequence : s.failureSequence)
        EXPECT_TRUE(sequence.empty());
    EXPECT_FALSE(s.showFails);
}

TEST_F(AdNetworkTest, LoadsAnswerAfterTheDelayFollowingTheSequenceThenTheFillRate) {
    AdNetwork::Instance().Configure(Settings(
        R"({"loadDelaySeconds": 0.5, "fillRate": 0, "failureSequence": {"interstitial": ["fail", "fill"]}})"));
    for (int i = 0; i < 3; ++i)
        AdNetwork::Instance().Load(AdFormat::Interstitial, "unit", Recorder());
    world.Frames(20); // a third of a second: nothing answered yet
    EXPECT_TRUE(events.empty());
    world.Frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:NetworkError", "loaded", "failed:NoFill"}));
    EXPECT_TRUE(AdNetwork::Instance().IsReady(AdFormat::Interstitial, "unit"));
    EXPECT_FALSE(AdNetwork::Instance().IsReady(AdFormat::Rewarded, "unit"));
}

TEST_F(AdNetworkTest, RewardComesOnlyWhenTheCountdownCompletes) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "adSeconds": 1})"));
    ads.Load(AdFormat::Rewarded, "rv", Recorder());
    world.Frames(2);
    ASSERT_TRUE(ads.Show(AdFormat::Rewarded, "rv", "HINT"));
    EXPECT_NE(engine::GameObject::Find("AdOverlay"), nullptr);
    world.Frames(30);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_NEAR(ads.Remaining(), 0.5f, 0.05f);
    world.Frames(31);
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
    EXPECT_TRUE(ads.Close());
    world.Frames(400);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward"), 0);
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_FALSE(ads.Close());
}

TEST_F(AdNetworkTest, ShowFailuresAndAutoCloseFollowTheSettings) {
    AdNetwork& ads = AdNetwork::Instance();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "showFails": true})"));
    ads.Load(AdFormat::Interstitial, "i", Recorder());
    world.Frames(2);
    EXPECT_FALSE(ads.Show(AdFormat::Interstitial, "i"));
    EXPECT_EQ(events.back(), "displayFailed");
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "i")); // a failed show uses the advertisement up

    events.clear();
    ads.Configure(Settings(R"({"loadDelaySeconds": 0, "adSeconds": 0.5, "autoClose": true})"));
    ads.Load(AdFormat::Interstitial, "i", Recorder());
    world.Frames(2);
    ASSERT_TRUE(ads.Show(AdFormat::Interstitial, "i"));
    world.Frames(40);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(events.back(), "hidden");
}

TEST_F(AdNetworkTest, NothingShowsWhenNothingIsLoaded) {
    EXPECT_FALSE(AdNetwork::Instance().Show(AdFormat::AppOpen, "aoa"));
    EXPECT_FALSE(AdNetwork::Instance().IsShowing());
    EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr);
}

} // namespace
