#pragma once
// Calendar time as the game stores it: a count of 100 ns ticks since 0001-01-01 00:00 with a kind
// (unspecified, UTC or local), and time spans in ticks. The binary form packs the kind into the top two
// bits of a signed 64-bit number; a local time is packed as its UTC ticks and read back as local time.

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace RW::Utilities {

/// A signed duration in 100 ns ticks.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    /// A span of (possibly fractional) seconds, rounded to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    /// Whole days (toward zero).
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    /// Hours within the day, -23..23.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    /// Minutes within the hour, -59..59.
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    /// Seconds within the minute, -59..59.
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    /// The span in seconds.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    /// The span in days.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A point in calendar time between 0001-01-01 and 9999-12-31.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The minimum date-time (0001-01-01 00:00, unspecified).
    constexpr DateTime() = default;
    /// Ticks clamped into the valid range.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}
    /// A calendar date and time of day.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    /// The given instant as UTC or local time.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant, DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    /// The current local time (from the override when one is set).
    static DateTime Now();
    /// The current UTC time (from the override when one is set).
    static DateTime UtcNow();
    /// Replaces the device clock with `utcNow` (tests, time travel in the developer panel); empty restores
    /// it.
    static void SetClockOverride(std::function<DateTime()> utcNow);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// Day of the year, 1..366.
    int DayOfYear() const;
    /// 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }

    /// The same instant in UTC (an unspecified time counts as local).
    DateTime ToUniversalTime() const;
    /// The same instant in local time (an unspecified time counts as UTC).
    DateTime ToLocalTime() const;
    /// The instant, for clocks and the standard library; a time outside the system clock's range (about
    /// 1677 to 2262) gives the nearest instant it has.
    std::chrono::system_clock::time_point ToTimePoint() const;

    /// The kind bits and ticks packed into one signed 64-bit number.
    std::int64_t ToBinary() const;
    /// The inverse of ToBinary (a local value comes back as local time).
    static DateTime FromBinary(std::int64_t binary);

    /// "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

    DateTime operator+(TimeSpan span) const { return DateTime(ticks_ + span.Ticks(), kind_); }
    DateTime operator-(TimeSpan span) const { return DateTime(ticks_ - span.Ticks(), kind_); }
    /// The span between two times (kinds are not converted).
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    /// Times compare by ticks alone.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace RW::Utilities
