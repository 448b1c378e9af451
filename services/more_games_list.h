#pragma once
// The more-games list: <moregames><app><link/><icon/><name/></app>…</moregames>, in list order, without
// the entries whose link names this game. Both list loaders read the same one download of a run, so a
// server that is down costs one request and one log line, not one per loader.

#include "engine/net/http.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// One promoted game.
struct MoreGameEntry {
    std::string link, icon, name;
};

/// Parses a list, skipping entries whose link contains `ownId`; nullopt (and "don't load!") for an empty
/// reply or "Page not found"; the entries read so far (and " something else!") when the list is broken.
std::optional<std::vector<MoreGameEntry>> ParseMoreGames(std::string_view xml, std::string_view ownId);

/// The list's address below the more-games endpoint.
std::string MoreGamesListUrl();

/// The run's one download of the list, shared by both list loaders: the first to ask starts it; its
/// reply is parsed once, and a failure logged once in one line, however many read it.
class MoreGamesDownload {
public:
    /// This run's download, started on the first call.
    static std::shared_ptr<MoreGamesDownload> OfThisRun();
    /// Forgets this run's download, so the next OfThisRun downloads again (a new run).
    static void Forget();

    /// An awaitable for routines that resumes once the reply is in (at once when nothing was sent: an
    /// unusable address, or offline).
    engine::WaitUntil Wait() const { return request_.Wait(); }
    /// The list's entries once Wait() has resumed, or nullptr when there is no list.
    const std::vector<MoreGameEntry>* Entries();

private:
    std::string url_;
    engine::HttpRequest request_;
    bool read_ = false;
    std::optional<std::vector<MoreGameEntry>> entries_;
};

} // namespace services
