// The per-application SDK record file below the data directory: this application's record is found and
// read whole, and a file that is missing, broken or without the record gives none, with one line.

#include "engine/device/device_info.h"
#include "engine/net/secrets.h"
#include "services/tavorin_sdk_manager.h"
#include "services_fixture.h"
#include "tests/support/log_lines.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using services::GameData;
using services::TavorinSDKManager;

namespace services_test {
namespace {

// Checks TavorinSDKManager::LoadConfigs against XML files written into the fixture's fresh data
// directory. Record and File assemble the text from the inside out, and each table case pairs a
// text with the log line it must cause and, when a record is expected, a check of its fields. The
// loop replaces the file, loads it under a log capture and compares both outcomes, so a fault must
// give no record and exactly one line.
std::string Record(const std::string& pkgName, const std::string& parts) {
    return "<GameData><pkgName>" + pkgName + "</pkgName>" + parts + "</GameData>";
}

// Nothing is escaped, so callers pass well-formed markup. The malformed and wrong-root cases build
// their text by hand, since this wrapper would supply the closing tags and the <TQData> root they
// need to lack.
std::string File(const std::string& records) {
    return "<?xml version=\"1.0\"?><TQData><gameData>" + records + "</gameData></TQData>";
}

// Each value is different, so a field filled from the wrong element fails its check.
// interstitialAndroid appears twice on purpose: as plain text under mediationConfig and as three
// tiers under secondAdsConfig.
const std::string kAllParts = R"(
    <mediationConfig><sdkKey>file-test-mediation-key-7f3a</sdkKey><rewardedAndroid>rv-a</rewardedAndroid>
      <interstitialAndroid>inter-a</interstitialAndroid><bannerAndroid>banner-a</bannerAndroid>
      <showMediationDebugger>true</showMediationDebugger></mediationConfig>
    <secondAdsConfig><appIdAndroid>second-app-a</appIdAndroid>
      <appOpenAndroid><tier1>aoa-1</tier1><tier2>aoa-2</tier2><tier3>aoa-3</tier3></appOpenAndroid>
      <interstitialAndroid><tier1>fb-1</tier1><tier2>fb-2</tier2><tier3>fb-3</tier3></interstitialAndroid>
      <testDevices><string>SIMULATOR</string><string>0123456789abcdef0123456789abcdef</string></testDevices>
    </secondAdsConfig>
    <attributionConfig><devKey>file-test-dev-key-7f3a</devKey></attributionConfig>
    <socialConfig><appId>social-app</appId><token>file-test-social-token-7f3a</token></socialConfig>
    <remoteConfig><apiKey>file-test-api-key-7f3a</apiKey></remoteConfig>
    <reportConfig><key>file-test-report-key-7f3a</key></reportConfig>)";

using SdkConfigFileTest = ServicesFixture;

TEST_F(SdkConfigFileTest, TheApplicationsRecordIsReadAndEveryFaultGivesNoneInOneLine) {
    // The loader looks for the running application's id, so the matching record has to be built
    // from the same value.
    const std::string self = engine::Device::AppId();
    struct Case {
        const char* name;
        std::string text;                           // empty: no file at all
        const char* line;                           // the one line logged, or "" for none
        // An empty function doubles as the expectation that LoadConfigs returns nothing; the loop
        // tests it as a bool.
        std::function<void(const GameData&)> check; // empty: no record is given
    } cases[] = {
        {"a valid file with another application's record first",
         File(Record("com.other.game", "<mediationConfig><sdkKey>other</sdkKey></mediationConfig>") +
              Record(self, kAllParts)),
         "",
         [&](const GameData& g) {
             EXPECT_EQ(g.pkgName, self);
             // The XML has no packageName element, only pkgName, yet both fields must hold the
             // application's id.
             EXPECT_EQ(g.packageName, self);
             // The other application's record stands first with sdkKey "other", so a loader that
             // took the first record would fail here.
             EXPECT_EQ(g.mediationConfig.sdkKey, "file-test-mediation-key-7f3a");
             EXPECT_EQ(g.mediationConfig.interstitialAndroid, "inter-a");
             EXPECT_TRUE(g.mediationConfig.showMediationDebugger);
             EXPECT_EQ(g.secondAdsConfig.appOpenAndroid.tier2, "aoa-2");
             EXPECT_EQ(g.secondAdsConfig.interstitialAndroid.tier3, "fb-3");
             // The list keeps the order of its <string> elements.
             EXPECT_EQ(g.secondAdsConfig.testDevices,
                       (std::vector<std::string>{"SIMULATOR", "0123456789abcdef0123456789abcdef"}));
             EXPECT_EQ(g.attributionConfig.devKey, "file-test-dev-key-7f3a");
             EXPECT_EQ(g.socialConfig.token, "file-test-social-token-7f3a");
             EXPECT_EQ(g.remoteConfig.apiKey, "file-test-api-key-7f3a");
             EXPECT_EQ(g.reportConfig.key, "file-test-report-key-7f3a");
             // The keys it holds are secrets from now on.
             EXPECT_EQ(engine::Secrets::RedactText("key file-test-report-key-7f3a"), "key ***");
         }},
        {"missing fields keep their defaults",
         File(Record(self, "<mediationConfig><sdkKey>only-key</sdkKey></mediationConfig>")), "",
         [](const GameData& g) {
             EXPECT_EQ(g.mediationConfig.sdkKey, "only-key");
             EXPECT_EQ(g.mediationConfig.bannerAndroid, "");
             EXPECT_FALSE(g.mediationConfig.showMediationDebugger);
             // Here the whole secondAdsConfig element is absent, whereas bannerAndroid above is
             // missing from a mediationConfig that exists; both ways must leave defaults.
             EXPECT_EQ(g.secondAdsConfig.appOpenAndroid.tier1, "");
             EXPECT_TRUE(g.secondAdsConfig.testDevices.empty());
             EXPECT_EQ(g.reportConfig.key, "");
         }},
        {"no file", "", "SDK configs: cannot read ", {}},
        {"malformed XML", "<TQData><gameData><GameData><pkgName>" + self + "</gameData>", "XML refused", {}},
        {"another root element", "<Config>" + Record(self, "") + "</Config>", "not <TQData>", {}},
        {"no record for this application",
         File(Record("com.other.game", "")),
         "SDK configs: no record for ",
         {}},
    };
    const std::filesystem::path file = dir / TavorinSDKManager::kFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file. The "no file" case depends on it, and removing a path
        // that does not exist is no error.
        std::filesystem::remove(file);
        if (!c.text.empty()) {
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream is flushed and closed at the end of this statement, so the text
            // is complete on disk before LoadConfigs reads it.
            std::ofstream(file) << c.text;
        }
        support::LogCapture log;
        std::optional<GameData> record = TavorinSDKManager::LoadConfigs();
        // An ASSERT, because the check below dereferences the record; a mismatch ends the whole
        // test, not just this case.
        ASSERT_EQ(record.has_value(), static_cast<bool>(c.check));
        if (c.check) c.check(*record);
        if (*c.line == '\0') {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // Exactly one line is required before Lines()[0] is read. The expected text is only a
            // fragment, so the rest of the message, such as a path, may vary.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
        }
    }
}

} // namespace
} // namespace services_test
