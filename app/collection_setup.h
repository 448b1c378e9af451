#pragma once
// The dog collection's start-up wiring: the report gains `dogSkin`, and a run can start at a set date
// (the daily gift walks over days by it). The screens read the skin catalogue and the daily gift
// themselves.

#include "toolkit/date_time.h"

#include <optional>
#include <string_view>

namespace app {

/// Adds the report key `dogSkin` (the equipped skin's name, "" without one).
void InstallCollection();

/// An ISO 8601 date-time in UTC ("2027-01-05T10:00:00", a trailing "Z" allowed), or none when malformed.
std::optional<RW::Utilities::DateTime> ParseClock(std::string_view text);

/// Sets the device clock and the tamper-resistant clock to `start`; from there both run with real time.
void InstallClock(RW::Utilities::DateTime start);

} // namespace app
