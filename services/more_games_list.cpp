#include "services/more_games_list.h"

#include "engine/core/log.h"
#include "engine/net/xml.h"
#include "services/config_sdk.h"

std::optional<std::vector<MoreGameEntry>> ParseMoreGames(std::string_view xml, std::string_view ownId) {
    if (xml.empty() || xml == "Page not found") {
        engine::Log::Info("don't load!");
        return std::nullopt;
    }
    std::vector<MoreGameEntry> entries;
    auto doc = engine::XmlDocument::Parse(xml, "more-games list");
    if (!doc) {
        engine::Log::Info(" something else!");
        return entries;
    }
    for (const engine::XmlNode& app : doc->Select("/moregames/app")) {
        engine::XmlNode link = app.SelectOne("link"), icon = app.SelectOne("icon"),
                        name = app.SelectOne("name");
        if (!link || !icon || !name) {
            engine::Log::Info(" something else!");
            break;
        }
        if (link.Text().find(ownId) != std::string::npos) continue;
        entries.push_back({link.Text(), icon.Text(), name.Text()});
    }
    return entries;
}

std::string MoreGamesListUrl() {
    return ConfigSdk::endpoints().moreGamesUrl + "/more_game/files/android.xml";
}
