#include "toolkit/rw_utils.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/trusted_clock.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace RW::Utilities {
namespace {

std::function<bool()>& CheatTimeSwitch() {
    static std::function<bool()> useCheatTime;
    return useCheatTime;
}

int ColorByte(float channel) {
    return static_cast<int>(std::lround(engine::Mathf::Clamp01(channel) * 255.0f));
}

std::string ColorText(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// One conversion as (multiply, divide), applied as time * multiply / divide.
std::pair<double, double> Factor(TimeType from, TimeType to, int daysInYear) {
    const double d = daysInYear;
    const double weeksInYear = daysInYear / 4; // integer division: a 365-day year has 91 "weeks"
    // Hours, minutes, seconds and milliseconds of one day, in the order of the enumeration.
    const double small[4] = {24.0, 1440.0, 86400.0, 86400000.0};
    auto smallIndex = [](TimeType t) { return static_cast<int>(t) - static_cast<int>(TimeType::Hours); };
    bool toSmall = to >= TimeType::Hours;
    bool fromSmall = from >= TimeType::Hours;
    if (fromSmall && toSmall) {
        // Whole-number ratios (x60, /3600, ...), as the table writes them.
        double perDayFrom = small[smallIndex(from)], perDayTo = small[smallIndex(to)];
        if (perDayTo >= perDayFrom) return {perDayTo / perDayFrom, 1.0};
        return {1.0, perDayFrom / perDayTo};
    }
    // Days in one Year, Month, Week, Day (the table's own: months of 30 days, weeks of 7).
    const double daysIn[4] = {d, 30.0, 7.0, 1.0};
    auto calendarIndex = [](TimeType t) { return static_cast<int>(t) - static_cast<int>(TimeType::Year); };
    if (toSmall) return {daysIn[calendarIndex(from)] * small[smallIndex(to)], 1.0};
    if (fromSmall) {
        // Hours etc. to calendar units divide by the small units in those days.
        return {1.0, daysIn[calendarIndex(to)] * small[smallIndex(from)]};
    }
    // Between calendar units, the table as written: rows from and columns to Year, Month, Week, Day.
    const std::pair<double, double> calendar[4][4] = {
        {{1, 1}, {12, 1}, {weeksInYear, 1}, {d, 1}},
        {{1, 12}, {1, 1}, {4, 1}, {30, 1}},
        {{1, weeksInYear}, {0.25, 1}, {1, 1}, {7, 1}},
        {{1, d}, {1, 30}, {1, 7}, {1, 1}},
    };
    return calendar[calendarIndex(from)][calendarIndex(to)];
}

} // namespace

std::string RWUtils::SetColor(std::string_view value, engine::Color color) {
    if (value.empty()) return std::string(value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", ColorByte(color.r), ColorByte(color.g),
                  ColorByte(color.b), ColorByte(color.a));
    engine::Log::Info("Set color string: (", value, ")/ color: ", ColorText(color));
    return "<color=#" + std::string(hex) + ">" + std::string(value) + "</color>";
}

float RWUtils::GetProcess(std::span<const float> real, std::span<const float> show, float value) {
    // Bands need both shares; a longer list's extra entries have no partner and are not used.
    std::size_t count = std::min(real.size(), show.size());
    if (count == 0) return 0.0f;
    float sum = 0, shown = 0, passed = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
        sum += real[i];
        if (value <= sum) break;
        shown += show[i];
        passed += real[i];
    }
    if (i == count) i = 0; // beyond the last band: every band counted, the first band's slope continues
    return shown / 100.0f + (value - passed) * (show[i] / real[i]) / 100.0f;
}

DateTime RWUtils::GetNow() {
    const auto& useCheatTime = CheatTimeSwitch();
    if (useCheatTime && useCheatTime())
        return DateTime::FromTimePoint(engine::Device::TrustedNow(), DateTimeKind::Local);
    return DateTime::Now();
}

void RWUtils::SetCheatTimeSwitch(std::function<bool()> useCheatTime) {
    CheatTimeSwitch() = std::move(useCheatTime);
}

int RWUtils::ProbabilityChoose(std::span<const float> probs) {
    if (probs.empty()) return -1;
    float total = 0;
    for (float p : probs)
        total += p;
    float r = total * engine::Random::Value();
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) return static_cast<int>(i);
        r -= probs[i];
    }
    return static_cast<int>(probs.size()) - 1;
}

std::string RWUtils::ToDDHHMMSS(TimeSpan timeSpan) {
    long long totalSeconds = static_cast<long long>(timeSpan.TotalSeconds());
    long long days = totalSeconds / 86400;
    long long hours = totalSeconds / 3600 % 24;
    if (days > 0) return std::to_string(days) + "d " + FormatPadded(hours, 2) + "h";
    return FormatPadded(hours, 2) + ":" + FormatPadded(totalSeconds / 60 % 60, 2) + ":" +
           FormatPadded(totalSeconds % 60, 2);
}

double RWUtils::Convert(double time, TimeType type, TimeType convertType) {
    auto valid = [](TimeType t) { return t >= TimeType::Year && t <= TimeType::Miniseconds; };
    if (!valid(type) || !valid(convertType)) return -1;
    int daysInYear = DayOnYear();
    if (type == TimeType::Year && convertType == TimeType::Week)
        engine::Log::Info("=====> week= ", daysInYear / 4, "/ ", daysInYear);
    auto [multiply, divide] = Factor(type, convertType, daysInYear);
    return time * multiply / divide;
}

int RWUtils::DayOnYear() {
    return IsLeapYear(DateTime::UtcNow().Year()) ? 366 : 365;
}

} // namespace RW::Utilities
