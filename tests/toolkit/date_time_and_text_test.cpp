/*
 * Checks DateTime's calendar fields, zone conversions, binary form and system clock limits, then
 * the text helpers that fill format strings and print or parse numbers. Most tests walk a table of
 * inputs with expected results and print the failing input. The zone test sets TZ for its own
 * scope and calls tzset so that the C library picks it up before any conversion.
 */
#include "tests/support/scoped_env.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/text_format.h"

namespace toolkit_test {
namespace {

using namespace RW::Utilities;

TEST(DateTime, CalendarFieldsOfKnownDates) {
    struct Case {
        int y, m, d;
        int dayOfYear, dayOfWeek;
    };
    // Days of the week count from Sunday as 0, days of the year from 1. 29 February 2000 is day 31
    // + 29 = 60, a Tuesday, and 31 December is day 366 in a leap year.
    const Case cases[] = {
        {1, 1, 1, 1, 1},        {1970, 1, 1, 1, 4},     {2000, 2, 29, 60, 2},
        {2023, 12, 31, 365, 0}, {2024, 12, 31, 366, 2},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.m, c.d, 13, 14, 15);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y;
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y;
        // Packs the time into one number: 13 * 10000 + 14 * 100 + 15 = 131415.
        EXPECT_EQ(t.Hour() * 10000 + t.Minute() * 100 + t.Second(), 131415);
    }
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 1, 2, 3).ToString(), "2024-02-29 01:02:03");
}

TEST(DateTime, LocalAndUtcConvertWithTheZoneAndBinaryFormsRoundTrip) {
    support::ScopedEnv tz("TZ", "Asia/Bangkok");
    tzset();
    // Bangkok is seven hours ahead of UTC, so 20:30 on the 1st becomes 03:30 on the 2nd.
    DateTime utc = DateTime::FromParts(2024, 1, 1, 20, 30, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Day(), 2);
    EXPECT_EQ(local.Hour(), 3);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    for (DateTime t :
         {utc, local, DateTime::FromParts(1999, 5, 6), DateTime::MinValue(), DateTime::MaxValue()}) {
        DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.Ticks(), t.Ticks()) << t.ToString();
        EXPECT_EQ(back.Kind(), t.Kind()) << t.ToString();
    }
    EXPECT_LT(local.ToBinary(), 0) << "the local kind sets the top bit";
    tzset();
}

TEST(DateTime, InstantsOutsideTheSystemClocksYearsStayAtItsEndsInsteadOfWrapping) {
    using std::chrono::system_clock;
    struct Case {
        int year;
        int direction; // -1: at the first instant, +1: at the last, 0: exact
    };
    // A 64-bit clock counting nanoseconds from 1970 reaches about 292 years either way, so 1678
    // and 2261 fit while 1600 and 2263 do not.
    const Case cases[] = {{1, -1},   {1600, -1}, {1678, 0},  {1970, 0},
                          {2027, 0}, {2261, 0},  {2263, +1}, {9999, +1}};
    for (const Case& c : cases) {
        DateTime time = DateTime::FromParts(c.year, 1, 1, 0, 0, 0, DateTimeKind::Utc);
        system_clock::time_point point = time.ToTimePoint();
        if (c.direction == 0) {
            EXPECT_EQ(DateTime::FromTimePoint(point, DateTimeKind::Utc).Year(), c.year) << c.year;
        } else {
            auto end = c.direction < 0 ? system_clock::time_point::min() : system_clock::time_point::max();
            // The margin of a microsecond lets an end rounded to a coarser tick pass.
            EXPECT_LT(std::chrono::abs(point - end), std::chrono::microseconds(1)) << c.year;
        }
    }
}

TEST(TextFormat, CompositeFormatFillsNumberedHoles) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* text;
    };
    // A positive width pads on the left and a negative one on the right. Doubled braces give one
    // literal brace, and a hole without an argument or a brace that opens no hole stays as
    // written.
    const Case cases[] = {
        {"LEVEL {0}", {"7"}, "LEVEL 7"},
        {"{0:D2}h", {"3"}, "03h"},
        {"{1}-{0}", {"a", "b"}, "b-a"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"[{0,4}|{0,-4}]", {"ab"}, "[  ab|ab  ]"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"open { brace", {"a"}, "open { brace"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompositeFormat(c.format, c.args), c.text) << c.format;
}

TEST(TextFormat, NumbersAndBoxedValues) {
    EXPECT_EQ(FormatNumber(86400.0), "86400");
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    // Needs the shortest text for a float; the same value widened to double would need more digits
    // than 0.1.
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(1e15), "1E+15");
    // The width counts digits and not the sign, so -5 at width 2 becomes -05.
    EXPECT_EQ(FormatPadded(-5, 2), "-05");
    EXPECT_EQ(FormatPadded(123, 2), "123");
    EXPECT_EQ(AnyToText(std::any(42)), "42");
    EXPECT_EQ(AnyToText(std::any(true)), "True");
    EXPECT_EQ(AnyToText(std::any(std::string("dog"))), "dog");
    EXPECT_EQ(AnyToText(std::any()), "");
    EXPECT_EQ(ParseDouble(" 2.5 "), 2.5);
    EXPECT_EQ(ParseDouble("+1E+20"), 1e20);
    // An exponent mark without digits makes the whole text unreadable instead of yielding 1.
    EXPECT_FALSE(ParseDouble("1e"));
    EXPECT_EQ(ToUpper("level 3 <color=#ff0000ff>x</color>"), "LEVEL 3 <COLOR=#FF0000FF>X</COLOR>");
    EXPECT_EQ(ToUpper("caf\xc3\xa9"), "CAF\xc3\xa9") << "bytes of UTF-8 letters stay as they are";
}

} // namespace
} // namespace toolkit_test
