// The remote configuration: defaults, the cache across runs, replies good and bad, the real server.

#include "engine/device/device_info.h"
#include "engine/device/reachability.h"
#include "engine/net/json.h"
#include "server_support.h"
#include "services/log_manager.h"
#include "services/net_monobehavior.h"
#include "services/services_host.h"
#include "services_fixture.h"

#include <algorithm>
#include <string>

using services::DataRemote;
using services::QN_Interface;
using services::RemoteConfigData;
using services::RemoteConfigManager;

namespace services_test {
namespace {

// Follows a remote configuration document along its path: a reply body goes into NetManager's
// CallbackSuccess, directly or fetched from an in-process server, is merged into the document that
// RemoteConfigManager::Config() returns, and is stored as JSON under REMOTE_CONFIG_KEY. The
// fixture counts OnCallback notifications, which is how the tests tell an applied reply from a
// refused one. Restart() and Forget() drop the document held in memory, so the next Config() shows
// what the store kept. Tests about starting up write the stored text themselves, going round
// SetConfig.
class RemoteConfigTest : public ServicesFixture {
protected:
    int callbacks = 0;
    // Captures this, so the destructor takes it off the shared OnCallback; that runs before the
    // base fixture's teardown resets the services.
    Core::Delegate<> listener{[this] { ++callbacks; }};
    RemoteConfigTest() { TQNetWork::NetManager::OnCallback.Subscribe(listener); }
    ~RemoteConfigTest() override { TQNetWork::NetManager::OnCallback.Unsubscribe(listener); }
};

TEST_F(RemoteConfigTest, AFreshInstallSeesTheDefaultsAndStoresThem) {
    const DataRemote& d = RemoteConfigManager::Config().data;
    EXPECT_EQ(d.ANDROID_Rate_StepShow, 5);
    EXPECT_EQ(d.Ads_TimeAutoShow_RV5, 70);
    EXPECT_EQ(d.PushLinkGame(), "");
    // The test has set nothing itself, so whatever is stored here was written as a consequence of
    // reading the configuration above. The parse also requires that text to be valid JSON.
    auto stored = engine::Json::parse(RWPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY));
    EXPECT_EQ(stored["data"]["ANDROID_Inter_StartShow"], 1);
}

// Two fallbacks differ here. A key missing from an applied reply goes to its default, while a key
// with an unusable value keeps what was in force. With 7 and 2.5 in force,
// {"ANDROID_Inter_StepShow":4} gives 4 and version 0.0, but
// {"ANDROID_Inter_StepShow":"four","ANDROID_Version":3} gives 7 and 3.0 with one line logged. A
// refused reply changes nothing and notifies nobody.
TEST_F(RemoteConfigTest, RepliesAreAppliedOnlyWhenTheyCarryData) {
    struct Case {
        const char* body;
        bool applied;
        int interStep; // what is in force afterwards; the document in force before says 7
        float version; // likewise; before: 2.5
        // Also counts faults outside data: a numeric code costs one line, yet the data beside it
        // still applies. A null setting counts as a bad value, not as a missing key.
        int logLines;  // lines naming a dropped setting
    } cases[] = {
        {R"({"code":"0","msg":"ok","data":{"ANDROID_Inter_StepShow":4}})", true, 4, 0.0f, 0},
        {"{}", false, 7, 2.5f, 0},
        {"", false, 7, 2.5f, 0},
        {R"({"data": oops)", false, 7, 2.5f, 0}, // mentions data, is not JSON
        {R"({"code":"0","data":null})", false, 7, 2.5f, 0},
        {R"(["data"])", false, 7, 2.5f, 0},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":4.0}})", true, 4, 0.0f, 0},
        // One bad setting is dropped with one line and keeps the value in force; the others apply.
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":"four","ANDROID_Version":3}})", true, 7, 3.0f, 1},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":3e9}})", true, 7, 0.0f, 1}, // more than an int holds
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":-3e9}})", true, 7, 0.0f, 1},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":99999999999}})", true, 7, 0.0f, 1},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":4,"ANDROID_Version":1e39}})", true, 4, 2.5f, 1},
        {R"({"code":"0","data":{"ANDROID_Inter_StepShow":null,"ANDROID_Version":true}})", true, 7, 2.5f, 2},
        {R"({"code":5,"data":{"ANDROID_Inter_StepShow":4}})", true, 4, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Set afresh for each case, with values unlike the defaults, so a kept value can be told
        // from a default and no case depends on the one before.
        RemoteConfigData before;
        before.data.ANDROID_Inter_StepShow = 7;
        before.data.ANDROID_Version = 2.5f;
        RemoteConfigManager::SetConfig(before);
        callbacks = 0;
        // Starts after SetConfig, so only lines caused by the reply are counted.
        engine::testing::LogCapture log;
        TQNetWork::NetManager::Instance().CallbackSuccess(c.body);
        EXPECT_EQ(callbacks, c.applied ? 1 : 0);
        EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Inter_StepShow, c.interStep);
        EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Version, c.version);
        // A key the reply leaves out keeps its default.
        EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StepShow, 5);
        int dropped = 0;
        // Both parts must match, so other log lines, such as one about a refused body, are not
        // counted.
        for (const std::string& line : log.Lines())
            dropped += line.starts_with("Remote setting ") && line.find(" dropped: ") != std::string::npos;
        EXPECT_EQ(dropped, c.logLines);
    }
}

// Right after a start there is no earlier value to keep, so a bad cached setting falls back to its
// default: 99999999999 does not fit an int and gives 5, while its neighbours survive.
TEST_F(RemoteConfigTest, ACachedDocumentWithOneBadSettingKeepsTheOthers) {
    RWPlayerPrefs::SetString(
        RemoteConfigManager::REMOTE_CONFIG_KEY,
        R"({"code":"0","msg":"","data":{"ANDROID_Rate_StepShow":99999999999,)"
        R"("ANDROID_Rate_StartShow":12,"ANDROID_Push_LinkGame":"https://a.invalid/?id=x"}})");
    // Forgets the configuration in memory; without this, Config() could answer without looking at
    // the stored text.
    Restart();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StepShow, 5);
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 12);
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Push_LinkGame, "https://a.invalid/?id=x");
}

TEST_F(RemoteConfigTest, TextThatIsNotUtf8NeverAbortsTheGame) {
    // Replies: raw bytes and escapes that are no character are refused as JSON, nothing applied.
    for (const char* body : {"{\"data\":{\"ANDROID_Push_LinkGame\":\"http://a\xff\"}}",
                             R"({"data":{"ANDROID_Push_LinkGame":"http://a\ud800"}})"}) {
        SCOPED_TRACE(body);
        callbacks = 0;
        EXPECT_NO_THROW(TQNetWork::NetManager::Instance().CallbackSuccess(body));
        EXPECT_EQ(callbacks, 0);
    }
    // A link and a record field that hold bad bytes are stored and sent with U+FFFD in their place.
    RemoteConfigData bad;
    // 0xFF is invalid anywhere, and 0xC3 opens a two-byte sequence that the end of the string cuts
    // off. Each becomes one U+FFFD, the bytes EF BF BD, in the stored text.
    bad.data.ANDROID_Push_LinkGame = "http://a\xff/?id=com.x\xc3";
    EXPECT_NO_THROW(RemoteConfigManager::SetConfig(bad));
    // A dropped setting names the value it keeps, bad bytes and all.
    EXPECT_NO_THROW(
        TQNetWork::NetManager::Instance().CallbackSuccess(R"({"data":{"ANDROID_Push_LinkGame":5}})"));
    // Makes the next read come from the store, where the replacement shows; the copy in memory
    // could still hold the original bytes.
    RemoteConfigManager::Forget();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Push_LinkGame,
              "http://a\xef\xbf\xbd/?id=com.x\xef\xbf\xbd");
    EXPECT_NO_THROW(services::LogManager::LogAds(TQNetWork::AdsType::Interstitial, "WIN\xff", 3));
}

TEST_F(RemoteConfigTest, TheLastGoodDocumentIsInForceFromTheStartOfTheNextRun) {
    // No SetConfig here: applying a reply must by itself be enough to store it.
    TQNetWork::NetManager::Instance().CallbackSuccess(R"({"code":"0","data":{"ANDROID_Rate_StartShow":12}})");
    Restart();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 12);
}

TEST_F(RemoteConfigTest, ACorruptStoredDocumentIsReplacedByTheDefaults) {
    RWPlayerPrefs::SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{\"data\": [garbage");
    Restart();
    EXPECT_EQ(RemoteConfigManager::Config().data.ANDROID_Rate_StartShow, 9);
    // Reads the store again after Config() to see that the broken text was overwritten, not just
    // ignored. The ASSERT below stops the test before an empty result is dereferenced.
    auto stored = engine::ParseJson(RWPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY), "test");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["data"]["ANDROID_Rate_StartShow"], 9);
}

TEST_F(RemoteConfigTest, TheRealServerServesDefaultsOverriddenForEveryoneAndForOnePlayer) {
    // Its own subfolder keeps the server's files apart from the game's data directory, which is
    // dir itself.
    InProcessServer server(dir / "server");
    ASSERT_TRUE(server.Ok());
    std::string error;
    auto& store = server.Server().Store();
    // Override values are JSON text, so a number is written bare and a string needs its own
    // quotes. The overrides are in place before Install, so the first reply already carries them.
    ASSERT_TRUE(store.SetOverride("*", "ANDROID_Inter_StepShow", "3", error)) << error;
    ASSERT_TRUE(
        store.SetOverride(engine::Device::InstallId(), "ANDROID_Push_NameGame", "\"Paper Kite\"", error));
    // Belongs to another install id, so this player must still see the default 5.
    ASSERT_TRUE(store.SetOverride("someone-else", "ANDROID_Rate_StepShow", "2", error));
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    ASSERT_TRUE(RunUntil([&] { return callbacks > 0; }));
    const DataRemote& d = RemoteConfigManager::Config().data;
    EXPECT_EQ(d.ANDROID_Inter_StepShow, 3);
    EXPECT_EQ(d.ANDROID_Push_NameGame, "Paper Kite");
    EXPECT_EQ(d.ANDROID_Rate_StepShow, 5);
    // The interface component carries its own dataRemote, which must follow an applied reply too.
    EXPECT_EQ(QN_Interface::Current()->dataRemote.ANDROID_Inter_StepShow, 3);
}

TEST_F(RemoteConfigTest, OfflineNothingIsRequestedAndTheCachedDocumentStays) {
    InProcessServer server(dir / "server");
    RemoteConfigManager::SetConfig({.code = "0", .msg = "", .data = {.ANDROID_Rate_StartShow = 7}});
    // Must precede Install, or requests could start while still online. The server is running, so
    // a request let through would get an answer and show up as a callback.
    engine::Device::SetForcedOffline(true);
    engine::testing::LogCapture log;
    services::Install({.servicesUrl = server.Url(), .withAds = false});
    // 2.5 seconds are 150 frames at 60 per second.
    Run(2.5f); // past both more-games readers
    EXPECT_EQ(engine::HttpClient::Instance().ActiveCount(), 0u);
    // ResetServiceState does not restore this switch, so leaving it on would carry over into later
    // tests of the same process.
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
