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

/// The years a clock may start in: the system clock counts nanoseconds in 64 bits, about 1677 to 2262.
inline constexpr int kClockFirstYear = 1678, kClockLastYear = 2261;

/// A date-time in UTC of exactly the form "2027-01-05T10:00:00" (a trailing "Z" allowed) in the years
/// above, or none.
std::optional<RW::Utilities::DateTime> ParseClock(std::string_view text);

/// Sets the device clock and the tamper-resistant clock to `start`; from there both run with real time.
void InstallClock(RW::Utilities::DateTime start);

} // namespace app
