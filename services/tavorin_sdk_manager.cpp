/*
 * Turns an XML list of per-application records into config structs and picks the one for a given
 * application. Loading reads the file, parses the whole list and then searches it by pkgName; a
 * failure at any of these steps ends in nullopt.
 */
#include "services/tavorin_sdk_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/device_info.h"
#include "engine/net/xml.h"
#include "engine/storage/data_dir.h"

namespace services {

namespace {

std::string Child(const engine::XmlNode& node, const char* name) {
    // A missing element reads as an empty string, so an incomplete record is not reported as an
    // error.
    engine::XmlNode child = node.SelectOne(name);
    return child ? child.Text() : std::string();
}

AdUnitTiers ReadTiers(const engine::XmlNode& node) {
    return {Child(node, "tier1"), Child(node, "tier2"), Child(node, "tier3")};
}

GameData ReadGameData(const engine::XmlNode& node) {
    GameData g;
    g.pkgName = Child(node, "pkgName");
    // Both fields hold the same text: LoadConfigs compares pkgName, while packageName belongs to
    // the inherited config.
    g.packageName = g.pkgName;
    engine::XmlNode m = node.SelectOne("mediationConfig");
    // Filled by position, so the order here must follow the member order in config_sdk.h; two
    // swapped strings would still compile. The debugger flag is set by the exact text "true"
    // alone; "True" or "1" gives false.
    g.mediationConfig = {Child(m, "sdkKey"),          Child(m, "rewardedAndroid"),
                         Child(m, "rewardedIos"),     Child(m, "interstitialAndroid"),
                         Child(m, "interstitialIos"), Child(m, "bannerAndroid"),
                         Child(m, "bannerIos"),       Child(m, "showMediationDebugger") == "true"};
    engine::XmlNode s = node.SelectOne("secondAdsConfig");
    g.secondAdsConfig.appIdAndroid = Child(s, "appIdAndroid");
    g.secondAdsConfig.appIdIos = Child(s, "appIdIos");
    g.secondAdsConfig.appOpenAndroid = ReadTiers(s.SelectOne("appOpenAndroid"));
    g.secondAdsConfig.appOpenIos = ReadTiers(s.SelectOne("appOpenIos"));
    g.secondAdsConfig.interstitialAndroid = ReadTiers(s.SelectOne("interstitialAndroid"));
    g.secondAdsConfig.interstitialIos = ReadTiers(s.SelectOne("interstitialIos"));
    // Takes one text per <string> element below testDevices; without a secondAdsConfig element the
    // list keeps its default.
    if (s) g.secondAdsConfig.testDevices = s.SelectTexts("testDevices/string");
    g.attributionConfig.devKey = Child(node.SelectOne("attributionConfig"), "devKey");
    engine::XmlNode social = node.SelectOne("socialConfig");
    g.socialConfig = {Child(social, "appId"), Child(social, "token")};
    g.remoteConfig.apiKey = Child(node.SelectOne("remoteConfig"), "apiKey");
    g.reportConfig.key = Child(node.SelectOne("reportConfig"), "key");
    return g;
}

} // namespace

std::optional<TQData> TavorinSDKManager::Parse(std::string_view xml) {
    auto doc = engine::XmlDocument::Parse(xml, kFile);
    if (!doc) return std::nullopt;
    if (doc->Root().Name() != "TQData") {
        engine::Log::Warning(kFile, ": the root element is <", doc->Root().Name(), ">, not <TQData>");
        return std::nullopt;
    }
    TQData data;
    // A TQData root without records gives an empty list, not nullopt; the search in LoadConfigs
    // then logs that no record was found.
    for (const engine::XmlNode& node : doc->Select("/TQData/gameData/GameData"))
        data.gameData.push_back(ReadGameData(node));
    return data;
}

std::optional<GameData> TavorinSDKManager::LoadConfigs() {
    return LoadConfigs(engine::DataDir::Get() / kFile, engine::Device::AppId());
}

std::optional<GameData> TavorinSDKManager::LoadConfigs(const std::filesystem::path& file,
                                                       std::string_view appId) {
    auto text = engine::Resources::ReadFile(file.string());
    if (!text) {
        engine::Log::Warning("SDK configs: cannot read ", file.string());
        return std::nullopt;
    }
    auto data = Parse(*text);
    if (!data) return std::nullopt;
    // The first match wins if a pkgName occurs twice. Secrets are registered for that record
    // alone, before it is handed to the caller.
    for (GameData& game : data->gameData)
        if (game.pkgName == appId) {
            RegisterSdkSecrets(game);
            return game;
        }
    engine::Log::Warning("SDK configs: no record for ", appId, " in ", file.string());
    return std::nullopt;
}

} // namespace services
