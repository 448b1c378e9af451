#pragma once
// RWUtils: the small helpers the screens share: rich-text colour, the piecewise-linear progress map,
// the game's "now", weighted random choice, countdown texts and time unit conversion.

#include "engine/core/math.h"
#include "toolkit/date_time.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace RW::Utilities {

enum class TimeType {
    None = 0,
    Year = 1,
    Month = 2,
    Week = 3,
    Day = 4,
    Hours = 5,
    Minutes = 6,
    Seconds = 7,
    Miniseconds = 8
};

class RWUtils {
public:
    /// "<color=#RRGGBBAA>value</color>"; an empty value is returned unchanged.
    static std::string SetColor(std::string_view value, engine::Color color);
    /// Maps `value` on the scale `real` to a fraction on the scale `show` (both in percentages per band).
    static float GetProcess(std::span<const float> real, std::span<const float> show, float value);
    /// The current local time, or the tamper-resistant clock's while the cheat-time switch is on.
    static DateTime GetNow();
    /// Lets the data manager's cheat-time switch reach GetNow.
    static void SetCheatTimeSwitch(std::function<bool()> useCheatTime);
    /// A random index chosen with the given weights; -1 for an empty list.
    static int ProbabilityChoose(std::span<const float> probs);
    /// "1d 03h" when at least a day is left, otherwise "03:04:05".
    static std::string ToDDHHMMSS(TimeSpan timeSpan);
    /// `time` converted from unit `type` to unit `convertType` (months of 30 days, weeks of 7); -1 with None.
    static double Convert(double time, TimeType type, TimeType convertType);
    /// Days in the current UTC year (365 or 366).
    static int DayOnYear();
};

} // namespace RW::Utilities
