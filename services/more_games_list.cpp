/*
 * Fetches the list of promoted games once and keeps it until it is forgotten. OfThisRun creates or
 * returns the shared download; callers then poll Entries, which parses the reply the first time it
 * finds the request done. A null from Entries means that the list is still on its way or could not
 * be had.
 */
#include "services/more_games_list.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/device/reachability.h"
#include "engine/net/secrets.h"
#include "engine/net/xml.h"
#include "services/config_sdk.h"
#include "services/net_monobehavior.h"
#include "services/safe_url.h"

namespace services {

namespace {

std::shared_ptr<MoreGamesDownload>& RunDownload() {
    static std::shared_ptr<MoreGamesDownload> download;
    return download;
}

} // namespace

// An empty or "Page not found" reply gives nullopt, but text that does not parse gives an empty
// list, which Entries hands out as a non-null pointer.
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
            // Keeps the entries before the first incomplete app and drops the rest: with the third
            // of five incomplete, at most two come back.
            break;
        }
        // ownId must not be empty: an empty text is found in any link, so every entry would be
        // skipped.
        if (link.Text().find(ownId) != std::string::npos) continue;
        entries.push_back({link.Text(), icon.Text(), name.Text()});
    }
    return entries;
}

std::string MoreGamesListUrl() {
    return ConfigSdk::endpoints().moreGamesUrl + "/more_game/files/android.xml";
}

std::shared_ptr<MoreGamesDownload> MoreGamesDownload::OfThisRun() {
    std::shared_ptr<MoreGamesDownload>& download = RunDownload();
    // A failed download is returned too, so nothing is retried before Forget.
    if (download) return download;
    download = std::make_shared<MoreGamesDownload>();
    download->url_ = MoreGamesListUrl();
    if (!SafeUrl::IsUsable(download->url_, "more-games list")) {
        // Marked read without entries, so Entries returns null and does not consult a request that
        // was never sent.
        download->read_ = true;
    } else if (!engine::Device::IsReachable(download->url_)) {
        engine::Log::Warning("more-games list: ", engine::Secrets::RedactUrl(download->url_),
                             ": offline, not sent");
        download->read_ = true;
    } else {
        download->request_ = NetMonobehavior::Get(download->url_, {}, {});
    }
    return download;
}

void MoreGamesDownload::Forget() {
    // Drops only this slot's share: a caller still holding the old download keeps it, while the
    // next OfThisRun starts another.
    RunDownload().reset();
}

const std::vector<MoreGameEntry>* MoreGamesDownload::Entries() {
    if (!read_ && request_.Done()) {
        read_ = true;
        const engine::HttpResponse& response = request_.Response();
        if (response.IsSuccess())
            entries_ = ParseMoreGames(response.body, engine::Device::AppId());
        else
            engine::Log::Warning("more-games list: ", engine::Secrets::RedactUrl(url_), ": ",
                                 NetMonobehavior::DescribeFailure(response));
    }
    // Points into this object, so the caller must keep the download alive while using the list.
    return entries_ ? &*entries_ : nullptr;
}

} // namespace services
