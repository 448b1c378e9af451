#pragma once
// How a dog skin is obtained, the kind of event that gives it, and whether that event asks for a
// rewarded advertisement. The values are stored in authored catalogues, so they never change.

#include <cstdint>
#include <string_view>

namespace game::collection {

/// How a skin is obtained.
enum class DOG_TYPE : std::int32_t {
    FREE = 0,        // watch a rewarded advertisement in the shop
    UNLOCK_STAR = 1, // claimable once the star total reaches the skin's requirement
    EVENT = 2,       // an event reward, such as a daily gift
};

/// The event that gives an EVENT skin.
enum class DOG_TYPE_EVENT : std::int32_t { NONE = 0, DAILY_GIFT = 1 };

/// Whether an event skin needs a rewarded advertisement.
enum class DOG_ADS_STATUS : std::int32_t { FREE = 0, SHOW_ADS = 1 };

/// The enumeration name of a skin kind ("FREE", "UNLOCK_STAR", "EVENT"; "" for other values).
std::string_view DogTypeName(DOG_TYPE type);

} // namespace game::collection
