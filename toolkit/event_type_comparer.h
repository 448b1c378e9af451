#pragma once
// Equality of bus events by their integer value, for the dispatcher's table.

#include "toolkit/event_name.h"

#include <cstdint>

namespace toolkit {

struct EventTypeComparer {
    /// Equal when the integer values are.
    bool Equals(EventName a, EventName b) const {
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    }
    /// The integer value.
    int GetHashCode(EventName event) const { return static_cast<std::int32_t>(event); }
};

} // namespace toolkit
