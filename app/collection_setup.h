#pragma once
// The dog collection's start-up wiring: the home screen learns the equipped skin and whether a daily
// gift is due, the report gains `dogSkin`, and a run can start at a set date.

#include "toolkit/date_time.h"

#include <optional>
#include <string_view>

namespace app {

/// Connects the home screen and the developer panel to the skin catalogue and the daily gift, and adds
/// the report key `dogSkin` (the equipped skin's name, "" without one).
void InstallCollection();

/// An ISO 8601 date-time in UTC ("2027-01-05T10:00:00", a trailing "Z" allowed), or none when malformed.
std::optional<RW::Utilities::DateTime> ParseClock(std::string_view text);

/// Sets the device clock and the tamper-resistant clock to `start`; from there both run with real time.
void InstallClock(RW::Utilities::DateTime start);

} // namespace app
