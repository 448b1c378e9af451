/*
 * Maps bus events to their names and back through one table, which both lookups scan from the
 * start.
 */
#include "toolkit/event_name.h"

#include <array>
#include <utility>

namespace toolkit {

namespace {

// A new event needs a row here and a larger array size; without the row ToString gives "" and
// ParseEventName finds nothing, so components naming it never listen.
constexpr std::array<std::pair<EventName, std::string_view>, 11> kNames = {{
    {EventName::NONE, "NONE"},
    {EventName::SetItemX, "SetItemX"},
    {EventName::selectItemX, "selectItemX"},
    {EventName::BeeTakeDamage, "BeeTakeDamage"},
    {EventName::UpdateStarRate, "UpdateStarRate"},
    {EventName::ItemDogInShopUpdateState, "ItemDogInShopUpdateState"},
    {EventName::WatchAdsInShopSuccessful, "WatchAdsInShopSuccessful"},
    {EventName::ItemStoryClick, "ItemStoryClick"},
    {EventName::DogDead, "DogDead"},
    {EventName::ButtonInShopClick, "ButtonInShopClick"},
    {EventName::OnClaimDailyGiftClick, "OnClaimDailyGiftClick"},
}};

} // namespace

std::string_view ToString(EventName event) {
    for (const auto& [value, name] : kNames)
        if (value == event) return name;
    return "";
}

// "dogdead" gives nullopt, but "NONE" parses to EventName::NONE, so callers have to rule out both.
std::optional<EventName> ParseEventName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace toolkit
