/*
 * Stores a time as ticks of 100 nanoseconds since 0001-01-01 plus a kind, and derives calendar
 * fields from the day number on request. Conversions between UTC and local time ask the C library
 * for the zone's offset. Now is built on UtcNow, so replacing the clock changes both.
 */
#include "toolkit/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace RW::Utilities {
namespace {

constexpr std::int64_t kDaysTo1970 = 719'162; // from 0001-01-01

struct Civil {
    std::int64_t year;
    int month, day;
};

// Days since 1970-01-01 from a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts a leap day last in
    // its year. For 1970-01-01, y becomes 1969, giving era 4, year-of-era 369 and day-of-year 306.
    // That makes 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. The adjustment makes the division
    // round down for negative years.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts months from March, so 0 to 9 are March to December, while 10 and 11 are January
    // and February of the next year, which the return line adds.
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970);
}

// A local static is constructed on first use, so the clock can be read even while other files'
// globals are being initialised.
std::function<DateTime()>& ClockOverride() {
    static std::function<DateTime()> source;
    return source;
}

// Whole seconds since 1970 (floored) and the ticks left over.
std::int64_t UnixSeconds(std::int64_t ticks) {
    std::int64_t t = ticks - DateTime::UnixEpochTicks;
    // Plain division rounds toward zero and would put one tick before 1970 in second 0. This
    // branch gives -1.
    return t >= 0 ? t / TimeSpan::TicksPerSecond
                  : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

// Offset of local time from UTC at the UTC instant `utcTicks`.
std::int64_t LocalOffsetTicksAtUtc(std::int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(UnixSeconds(utcTicks));
    std::tm local{};
    // When the library can't convert the instant, local time is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset of local time from UTC for the local wall time `localTicks` (as mktime resolves it).
std::int64_t LocalOffsetTicksAtLocal(std::int64_t localTicks) {
    Civil c = CivilOf(localTicks);
    std::tm parts{};
    parts.tm_year = static_cast<int>(c.year - 1900);
    parts.tm_mon = c.month - 1;
    parts.tm_mday = c.day;
    std::int64_t ofDay = localTicks % TimeSpan::TicksPerDay;
    parts.tm_hour = static_cast<int>(ofDay / TimeSpan::TicksPerHour);
    parts.tm_min = static_cast<int>(ofDay / TimeSpan::TicksPerMinute % 60);
    parts.tm_sec = static_cast<int>(ofDay / TimeSpan::TicksPerSecond % 60);
    // -1 lets mktime work out whether daylight saving applies at this wall time. It also fills in
    // tm_gmtoff, which is read below.
    parts.tm_isdst = -1;
    std::time_t utcSeconds = std::mktime(&parts);
    if (utcSeconds == static_cast<std::time_t>(-1)) return 0;
    return static_cast<std::int64_t>(parts.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to whole milliseconds: 1.2346 seconds becomes 1235 ms.
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * TicksPerMillisecond);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    // The parts aren't range-checked. Hour 24 simply carries over to midnight of the next day.
    std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond,
                    kind);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point instant, DateTimeKind kind) {
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                     instant.time_since_epoch())
                     .count();
    DateTime utc(UnixEpochTicks + ticks, DateTimeKind::Utc);
    // Only Local shifts the ticks. Unspecified keeps the UTC ticks and changes just the label.
    return kind == DateTimeKind::Local ? utc.ToLocalTime() : DateTime(utc.ticks_, kind);
}

DateTime DateTime::UtcNow() {
    // A replacement clock may return local time, since its result is converted to UTC here. An
    // empty function selects the system clock again.
    if (const auto& source = ClockOverride())
        return DateTime(source().ToUniversalTime().ticks_, DateTimeKind::Utc);
    return FromTimePoint(std::chrono::system_clock::now(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

void DateTime::SetClockOverride(std::function<DateTime()> utcNow) {
    ClockOverride() = std::move(utcNow);
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year);
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

int DateTime::DayOfYear() const {
    std::int64_t days = ticks_ / TimeSpan::TicksPerDay - kDaysTo1970;
    return static_cast<int>(days - DaysFromCivil(CivilOf(ticks_).year, 1, 1) + 1);
}

int DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, was a Monday, so adding 1 makes Sunday 0. For 1970-01-01, 719163 % 7 = 4,
    // a Thursday.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::ToUniversalTime() const {
    // An Unspecified time is taken as local here, but as UTC in ToLocalTime.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ticks_ - LocalOffsetTicksAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + LocalOffsetTicksAtUtc(ticks_), DateTimeKind::Local);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using Duration = std::chrono::system_clock::duration;
    // The system clock's range is narrower than ours (nanoseconds reach only about 1677 to 2262): a time
    // outside it stays at its nearest end instead of wrapping around.
    constexpr std::int64_t kFirst = std::chrono::duration_cast<Ticks>(Duration::min()).count() + 1;
    constexpr std::int64_t kLast = std::chrono::duration_cast<Ticks>(Duration::max()).count() - 1;
    // Clamping has to come before the cast: with a nanosecond clock the cast multiplies by 100 and
    // could overflow.
    std::int64_t since1970 = std::clamp(ToUniversalTime().ticks_ - UnixEpochTicks, kFirst, kLast);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<Duration>(Ticks(since1970)));
}

std::int64_t DateTime::ToBinary() const {
    // Local times are saved as UTC ticks, so the instant survives a change of time zone between
    // saving and loading. The kind takes the top two bits and the ticks the lower 62.
    std::uint64_t ticks =
        static_cast<std::uint64_t>(kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_);
    return static_cast<std::int64_t>(ticks | (static_cast<std::uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    auto bits = static_cast<std::uint64_t>(binary);
    auto ticks = static_cast<std::int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull);
    switch (bits >> 62) {
    case 0:
        return DateTime(ticks, DateTimeKind::Unspecified);
    case 1:
        return DateTime(ticks, DateTimeKind::Utc);
    default:
        return DateTime(ticks, DateTimeKind::Utc).ToLocalTime(); // 10 local (11: local, ambiguous hour)
    }
}

std::string DateTime::ToString() const {
    Civil c = CivilOf(ticks_);
    char text[32];
    // Fractions of a second and the kind are left out, so the text alone can't restore the value
    // as ToBinary and FromBinary do.
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year),
                  c.month, c.day, Hour(), Minute(), Second());
    return text;
}

} // namespace RW::Utilities
