// The remote configuration: defaults, the cache across runs, replies good and bad, the real server.

#include "engine/device/device_info.h"
#include "engine/device/reachability.h"
#include "engine/net/json.h"
#include "server_support.h"
#include "services/net_monobehavior.h"
#include "services/services_host.h"
#include "services_fixture.h"

#include <algorithm>
#include <string>

using services::DataRemote;
using services::QN_Interface;
using services::RemoteConfigManager;

namespace services_test {
namespace {

class RemoteConfigTest : public ServicesFixture {
protected:
    int callbacks = 0;
    Core::Delegate<> listener{[this] { ++callbacks; }};
    RemoteConfigTest() { TQNetWork::NetManager::OnCallback.Subscribe(listener); }
    ~RemoteConfigTest() override { TQNetWork::NetManager::OnCallback.Unsubscribe(listener); }
};

TEST_F(RemoteConfigTest, AFreshInstallSeesTheDefaultsAndStoresThem) {
    const DataRemote& d = RemoteConfigManager::Config().data;
    EXPECT_EQ(d.ANDROID_Rate_StepShow, 5);
    EXPECT_EQ(d.Ads_TimeAutoShow_RV5, 70);
    EXPECT_EQ(d.PushLinkGame(), "");
    auto stored = engine::Json::parse(RWPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY));
    EXPECT_EQ(stored["data"]["ANDROID_Inter_StartShow"], 1);
}

TEST_F(RemoteConfigTest, RepliesAreAppliedOnlyWhenTheyCarryData) {
    struct Case {
        const char* body;
        bool applied;
    } cases[] = {
        {R"({"code":"0","msg":"ok","data":{"ANDROID_Inter_StepShow":4}})", true},
        {"{}", false},
        {"", false},
        {R"({"data": oops)", false},                                         // mentions data, is not JSON
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":"four"}})", false}, // a value of the wrong type
        {R"({"code":"0","data":null})", false},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":3e9}})", false}, // more than an int holds
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":-3e9}})", false},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":4,"ANDROID_Version":1e39}})", false}, // past a float
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":4.0}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RemoteConfigManager::SetConfig({});
        callbacks = 0;
        TQNetWork::NetManager::Instance().CallbackSuccess(c.body);
        EXPECT_EQ(callbacks, c.applied ? 1 : 0);
        EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Inter_StepShow, c.applied ? 4 : 1);
        // A key the reply leaves out keeps its default.
        EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StepShow, 5);
    }
}

TEST_F(RemoteConfigTest, TheLastGoodDocumentIsInForceFromTheStartOfTheNextRun) {
    TQNetWork::NetManager::Instance().CallbackSuccess(R"({"code":"0","data":{"ANDROID_Rate_StartShow":12}})");
    Restart();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 12);
}

TEST_F(RemoteConfigTest, ACorruptStoredDocumentIsReplacedByTheDefaults) {
    RWPlayerPrefs::SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{\"data\": [garbage");
    Restart();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 9);
    auto stored = engine::ParseJson(RWPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY), "test");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["data"]["ANDROID_Rate_StartShow"], 9);
}

TEST_F(RemoteConfigTest, TheRealServerServesDefaultsOverriddenForEveryoneAndForOnePlayer) {
    InProcessServer server(dir / "server");
    ASSERT_TRUE(server.Ok());
    std::string error;
    auto& store = server.Server().Store();
    ASSERT_TRUE(store.SetOverride("*", "ANDROID_Inter_StepShow", "3", error)) << error;
    ASSERT_TRUE(
        store.SetOverride(engine::Device::InstallId(), "ANDROID_Push_NameGame", "\"Paper Kite\"", error));
    ASSERT_TRUE(store.SetOverride("someone-else", "ANDROID_Rate_StepShow", "2", error));
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    const DataRemote& d = RemoteConfigManager::Config().data;
    EXPECT_EQ(d.ANDROID_Inter_StepShow, 3);
    EXPECT_EQ(d.ANDROID_Push_NameGame, "Paper Kite");
    EXPECT_EQ(d.ANDROID_Rate_StepShow, 5);
    EXPECT_EQ(QN_Interface::Current()->dataRemote.ANDROID_Inter_StepShow, 3);
}

TEST_F(RemoteConfigTest, OfflineNothingIsRequestedAndTheCachedDocumentStays) {
    InProcessServer server(dir / "server");
    RemoteConfigManager::SetConfig({.code = "0", .msg = "", .data = {.ANDROID_Rate_StartShow = 7}});
    engine::Device::SetForcedOffline(true);
    engine::testing::LogCapture log;
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    Run(2.5f); // past both more-games readers
    EXPECT_EQ(engine::HttpClient::Instance().ActiveCount(), 0u);
    engine::Device::SetForcedOffline(false);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 7);
    // One line for the configuration and one for the list, each naming what was not fetched.
    auto offlineLines = [&](const std::string& what) {
        return std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
            return line.find(what) != std::string::npos && line.find("offline") != std::string::npos;
        });
    };
    EXPECT_EQ(offlineLines("/api/remote_config.jsp"), 1);
    EXPECT_TRUE(log.Contains("failed remote callback: " + server.Url() + "/api/remote_config.jsp"));
    EXPECT_EQ(offlineLines("/more_game/files/android.xml"), 1);
}

} // namespace
} // namespace services_test
