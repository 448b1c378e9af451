/*
 * Checks a set of helpers mostly against tables of worked values: colour markup, progress mapping,
 * weighted choice, duration text and time unit conversion. Results that depend on the date are
 * pinned with ManualClock, and the random draws with a fixed seed. The current-time test installs
 * a switch and a data directory through static calls and resets both before it ends.
 */
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/rw_utils.h"

#include <array>
#include <vector>

namespace toolkit_test {
namespace {

using RW::Utilities::RWUtils;
using RW::Utilities::TimeType;

TEST(RWUtils, SetColorWrapsTextInUpperCaseRgbaMarkup) {
    engine::Log::SetEcho(false);
    EXPECT_EQ(RWUtils::SetColor("Genius", {1, 0, 0, 1}), "<color=#FF0000FF>Genius</color>");
    // SetColor also logs its input, and the line is read here before the next call can push it off
    // the tail.
    EXPECT_EQ(engine::Log::Tail(1).at(0),
              "[info] Set color string: (Genius)/ color: RGBA(1.000, 0.000, 0.000, 1.000)");
    // Channels are clamped to 0..1, scaled by 255 and written as two hex digits: 0.5 gives 80, 0.2
    // gives 51 or 33, 1.5 gives FF and alpha 0 gives 00.
    EXPECT_EQ(RWUtils::SetColor("x", {0.5f, 0.2f, 1.5f, 0}), "<color=#8033FF00>x</color>");
    EXPECT_EQ(RWUtils::SetColor("", {1, 0, 0, 1}), "");
    engine::Log::SetEcho(true);
}

TEST(RWUtils, GetProcessMapsBandsPiecewiseLinearly) {
    struct Case {
        // real holds the widths of the bands, not their limits, and show the percentage each band
        // adds. With {10, 20} the bands run from 0 to 10 and from 10 to 30, so 20 gives 50 + 50 ×
        // 10/20 = 75 percent.
        std::vector<float> real, show;
        float value;
        float expected;
    };
    // An empty list on either side gives 0. In the last row 25 lies 15 into the second band, which
    // makes 50 + 50 × 15/20 = 87.5 percent.
    const Case cases[] = {
        {{10, 20}, {50, 50}, 20, 0.75f},
        {{10, 20}, {50, 50}, 10, 0.5f},
        {{10, 20}, {50, 50}, 0, 0.0f},
        {{10, 20}, {50, 50}, 30, 1.0f},
        {{10, 20}, {50, 50}, 35, 1.0f + 5 * 5.0f / 100}, // beyond the bands: the first band's slope again
        {{}, {50}, 5, 0.0f},
        {{10}, {}, 5, 0.0f},
        {{10, 20, 30}, {50, 50}, 25, 0.875f}, // a band without a shown share is not used
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RWUtils::GetProcess(c.real, c.show, c.value), c.expected) << c.value;
}

TEST(RWUtils, ProbabilityChooseFollowsTheWeightsAndNeverPicksAZeroWeight) {
    // The fixed seed makes the draws repeat, so the tolerance of 0.02 cannot fail by chance on one
    // run and pass on another.
    engine::Random::InitState(12345);
    const std::array<float, 3> weights = {1, 0, 3};
    std::array<int, 3> counts{};
    const int draws = 20000;
    // at() throws on an index out of range, so a result of -1 would fail the test instead of
    // writing outside counts.
    for (int i = 0; i < draws; ++i)
        ++counts.at(static_cast<std::size_t>(RWUtils::ProbabilityChoose(weights)));
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.02);
    EXPECT_EQ(RWUtils::ProbabilityChoose(std::span<const float>()), -1);
    const std::array<float, 2> zeros = {0, 0};
    EXPECT_EQ(RWUtils::ProbabilityChoose(zeros), 1); // nothing chosen: the last index
}

TEST(RWUtils, ToDDHHMMSSShowsDaysAndHoursOrAClock) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 86399.9 stays 23:59:59, and the day form begins at exactly
    // 86400. A negative span is split field by field, so -61.5 s shows -1 minute and -1 second,
    // each with its own sign.
    const Case cases[] = {
        {27 * 3600.0, "1d 03h"}, {3 * 3600 + 4 * 60 + 5.0, "03:04:05"}, {86399.9, "23:59:59"},
        {86400, "1d 00h"},       {12 * 86400 + 23 * 3600.0, "12d 23h"}, {0, "00:00:00"},
        {-61.5, "00:-01:-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RWUtils::ToDDHHMMSS(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST(RWUtils, DayOnYearIsTheLengthOfTheCurrentUtcYear) {
    ManualClock leap(DateTime::FromParts(2024, 7, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(RWUtils::DayOnYear(), 366);
    // Created while leap is still in scope; the newest clock is the one in effect.
    ManualClock common(DateTime::FromParts(2023, 7, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(RWUtils::DayOnYear(), 365);
}

TEST(RWUtils, ConvertFollowsTheUnitTableIncludingTheNinetyOneWeekYear) {
    ManualClock common(DateTime::FromParts(2023, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    struct Case {
        double time;
        TimeType from, to;
        double expected;
    };
    // Each pair of units has its own factor, so a change to one conversion has to be checked on
    // its own row. None on either side gives -1.
    const Case cases[] = {
        {1, TimeType::Year, TimeType::Week, 91},
        {91, TimeType::Week, TimeType::Year, 1},
        {1, TimeType::Year, TimeType::Month, 12},
        {1, TimeType::Year, TimeType::Day, 365},
        {1, TimeType::Year, TimeType::Seconds, 365 * 86400.0},
        {6, TimeType::Month, TimeType::Year, 0.5},
        {1, TimeType::Month, TimeType::Week, 4},
        {1, TimeType::Month, TimeType::Day, 30},
        {1, TimeType::Month, TimeType::Hours, 720},
        {4, TimeType::Week, TimeType::Month, 1},
        {1, TimeType::Week, TimeType::Minutes, 10080},
        {365, TimeType::Day, TimeType::Year, 1},
        {60, TimeType::Day, TimeType::Month, 2},
        {14, TimeType::Day, TimeType::Week, 2},
        {2, TimeType::Day, TimeType::Seconds, 172800},
        {720, TimeType::Hours, TimeType::Month, 1},
        {1.5, TimeType::Hours, TimeType::Miniseconds, 5'400'000},
        {90, TimeType::Minutes, TimeType::Hours, 1.5},
        {10080, TimeType::Minutes, TimeType::Week, 1},
        {2'592'000, TimeType::Seconds, TimeType::Month, 1},
        {30, TimeType::Seconds, TimeType::Minutes, 0.5},
        {86'400'000, TimeType::Miniseconds, TimeType::Day, 1},
        {250, TimeType::Miniseconds, TimeType::Seconds, 0.25},
        {3, TimeType::Seconds, TimeType::Seconds, 3},
        {1, TimeType::None, TimeType::Day, -1},
        {1, TimeType::Day, TimeType::None, -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RWUtils::Convert(c.time, c.from, c.to), c.expected)
            << int(c.from) << " -> " << int(c.to);
    ManualClock leap(DateTime::FromParts(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(RWUtils::Convert(1, TimeType::Year, TimeType::Week), 91); // 366 / 4, integer division
    EXPECT_EQ(engine::Log::Tail(1).at(0), "[info] =====> week= 91/ 366");
    // The day count follows the year of the clock, while the week count is 91 for both 365 and 366
    // days.
    EXPECT_DOUBLE_EQ(RWUtils::Convert(1, TimeType::Year, TimeType::Day), 366);
}

TEST(RWUtils, GetNowUsesTheTamperResistantClockWhenCheatTimeIsOn) {
    ManualClock clock(DateTime::FromParts(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // Compared with DateTime::Now() and not with 2001, because at this instant the local year is
    // still 2000 in zones behind UTC.
    EXPECT_EQ(RWUtils::GetNow().Year(), DateTime::Now().Year());
    EXPECT_EQ(RWUtils::GetNow().Kind(), DateTimeKind::Local);
    support::TempDir dir;
    engine::DataDir::Set(dir.Path());
    RWUtils::SetCheatTimeSwitch([] { return true; });
    EXPECT_GT(RWUtils::GetNow().Year(), 2001) << "the device clock (here set back to 2001) is not used";
    EXPECT_EQ(RWUtils::GetNow().Kind(), DateTimeKind::Local);
    // Both settings would outlive the test, and the data directory must not go on pointing at one
    // whose TempDir ends with this scope.
    RWUtils::SetCheatTimeSwitch({});
    engine::DataDir::Set({});
}

} // namespace
} // namespace toolkit_test
