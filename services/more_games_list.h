#pragma once
// The more-games list: <moregames><app><link/><icon/><name/></app>…</moregames>, in list order, without
// the entries whose link names this game. Shared by both list loaders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One promoted game.
struct MoreGameEntry {
    std::string link, icon, name;
};

/// Parses a list, skipping entries whose link contains `ownId`; nullopt (and "don't load!") for an empty
/// reply or "Page not found"; the entries read so far (and " something else!") when the list is broken.
std::optional<std::vector<MoreGameEntry>> ParseMoreGames(std::string_view xml, std::string_view ownId);

/// The list's address below the more-games endpoint.
std::string MoreGamesListUrl();
