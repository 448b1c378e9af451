#pragma once
// The events of the game-wide bus. The names are also matched as text by the scene components that
// listen or bind by name (EventListener, EventDataBinder), so they are part of the authored data.

#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit {

enum class EventName : std::int32_t {
    NONE = 0, // no event; never registered
    SetItemX = 1,
    selectItemX = 2,
    BeeTakeDamage = 3,            // payload: the damage-taking component of the body a bee hit
    UpdateStarRate = 4,           // payload: star number 1..5 (int)
    ItemDogInShopUpdateState = 5, // payload: the skin's name (std::string)
    WatchAdsInShopSuccessful = 6, // payload: the skin record
    ItemStoryClick = 7,           // payload: story index (int)
    DogDead = 8,
    ButtonInShopClick = 9,      // payload: the dog type
    OnClaimDailyGiftClick = 10, // payload: the day index (int)
};

/// The name of an event as written in code ("BeeTakeDamage"); "" for a value without a name.
std::string_view ToString(EventName event);
/// The event of exactly this name (case-sensitive), or nullopt.
std::optional<EventName> ParseEventName(std::string_view name);

} // namespace toolkit
