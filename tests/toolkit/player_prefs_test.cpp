/*
 * Checks how RWPlayerPrefs turns bools, numbers, dates and objects into stored values and back,
 * and when those values are written out. Several tests read the raw text next to the typed value,
 * since that text is the format existing data has to match. Unreadable or missing data must give
 * the default or no object. StoreFixture provides the store, and its Restart shows what outlasts a
 * reopening.
 */
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "tests/support/scoped_env.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/rw_player_prefs.h"

#include <cmath>
#include <limits>

namespace toolkit_test {
namespace {

using RW::Tools::RWPlayerPrefs;

class PlayerPrefs : public StoreFixture {};

TEST_F(PlayerPrefs, BoolsAreTrueOnlyForAStoredOne) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // A stored value decides alone: 0, 2 and -1 read as false even when the default is true. The
    // default counts just for a missing key.
    const Case cases[] = {
        {"stored 1", 1, false, true},
        {"stored 0", 0, true, false},
        {"stored 2", 2, true, false},
        {"stored -1", -1, true, false},
        {"missing, default true", std::nullopt, true, true},
        {"missing, default false", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        RWPlayerPrefs::DeleteAll();
        if (c.stored) RWPlayerPrefs::SetInt("flag", *c.stored);
        EXPECT_EQ(RWPlayerPrefs::GetBool("flag", c.defaultValue), c.expected) << c.name;
    }
    RWPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(RWPlayerPrefs::GetInt("flag"), 1);
    RWPlayerPrefs::SetBool("flag", false);
    // The default of 9 tells a stored 0 from a missing key, so false is written and not deleted.
    EXPECT_EQ(RWPlayerPrefs::GetInt("flag", 9), 0);
}

TEST_F(PlayerPrefs, CountersCountFromZeroAndStayAtTheLargestInteger) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A missing key counts as 0, so the first increment gives 1. At the largest integer the count
    // stays put, where adding 1 would overflow a signed value.
    const std::pair<std::optional<std::int32_t>, std::int32_t> cases[] = {
        {std::nullopt, 1}, {0, 1}, {41, 42}, {kMax - 1, kMax}, {kMax, kMax}};
    for (const auto& [stored, expected] : cases) {
        RWPlayerPrefs::DeleteKey("count");
        if (stored) RWPlayerPrefs::SetInt("count", *stored);
        EXPECT_EQ(RWPlayerPrefs::IncrementInt("count"), expected);
        EXPECT_EQ(RWPlayerPrefs::GetInt("count"), expected);
    }
}

TEST_F(PlayerPrefs, NumbersTextsAndTheirDefaults) {
    EXPECT_EQ(RWPlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(RWPlayerPrefs::GetInt("none", 5), 5);
    EXPECT_EQ(RWPlayerPrefs::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(RWPlayerPrefs::GetString("none"), RWPlayerPrefs::DEFAULT_STRING);
    EXPECT_EQ(RWPlayerPrefs::GetString("none", "x"), "x");
    RWPlayerPrefs::SetInt("i", -3);
    RWPlayerPrefs::SetFloat("f", 0.75f);
    RWPlayerPrefs::SetString("s", "Büro");
    EXPECT_EQ(RWPlayerPrefs::GetInt("i"), -3);
    EXPECT_EQ(RWPlayerPrefs::GetFloat("f"), 0.75f);
    EXPECT_EQ(RWPlayerPrefs::GetString("s"), "Büro");
    EXPECT_TRUE(RWPlayerPrefs::HasKey("s"));
}

TEST_F(PlayerPrefs, DoublesAreStoredAsG17TextAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // Seventeen significant digits are enough to bring any finite double back exactly, which is
    // why 0.1 is stored as 0.10000000000000001. Exponents carry a sign and at least two digits.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},
        {1.0 / 3.0, "0.33333333333333331"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {1e20, "1E+20"},
        {1e-5, "1.0000000000000001E-05"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.9406564584124654E-324"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        RWPlayerPrefs::SetDouble("d", c.value);
        EXPECT_EQ(RWPlayerPrefs::GetString("d"), c.text);
        EXPECT_EQ(RWPlayerPrefs::GetDouble("d"), c.value) << c.text;
    }
    RWPlayerPrefs::SetDouble("d", std::numeric_limits<double>::infinity());
    EXPECT_EQ(RWPlayerPrefs::GetDouble("d"), std::numeric_limits<double>::infinity());
    RWPlayerPrefs::SetDouble("d", std::nan(""));
    // NaN is unequal even to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(RWPlayerPrefs::GetDouble("d")));
}

TEST_F(PlayerPrefs, UnreadableDoubleTextGivesTheDefault) {
    // The whole text has to be a number with a decimal point: 1.5x is not read as 1.5, and 1,5
    // with a comma is refused.
    for (const char* text : {"", "abc", "1.5x", "1,5", "--1", " "}) {
        RWPlayerPrefs::SetString("d", text);
        EXPECT_EQ(RWPlayerPrefs::GetDouble("d", 7.0), 7.0) << '"' << text << '"';
        EXPECT_EQ(RWPlayerPrefs::GetDouble("d"), 0.0) << '"' << text << '"';
    }
    EXPECT_EQ(RWPlayerPrefs::GetDouble("missing", 2.0), 2.0);
}

TEST_F(PlayerPrefs, DateTimesStoreTicksWithTheirKindAndLocalTimesAsUtc) {
    support::ScopedEnv tz("TZ", "Asia/Bangkok"); // UTC+7 all year
    tzset();
    // The extra ticks give the time a fraction of a second, which would be lost if just whole
    // seconds were stored.
    const DateTime utc = DateTime::FromParts(2024, 2, 29, 13, 5, 7, DateTimeKind::Utc) + TimeSpan(1234567);
    // The kind sits above the ticks in the stored 64-bit number: bit 62 marks UTC, bit 63 local
    // time, and neither an unspecified kind.
    const std::int64_t utcBit = std::int64_t(1) << 62;
    const std::uint64_t localBit = std::uint64_t(1) << 63;

    RWPlayerPrefs::SetDateTime("t", utc);
    EXPECT_EQ(RWPlayerPrefs::GetString("t"), std::to_string(utc.Ticks() | utcBit));
    DateTime back = RWPlayerPrefs::GetDateTime("t");
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

    const DateTime local = utc.ToLocalTime();
    // 13:05 UTC plus seven hours is 20:05 in Bangkok.
    EXPECT_EQ(local.Hour(), 20);
    RWPlayerPrefs::SetDateTime("t", local);
    // The stored ticks are those of the UTC instant, not of the local clock. The top bit is set in
    // unsigned arithmetic and makes the signed number negative, so the text starts with a minus
    // sign.
    EXPECT_EQ(RWPlayerPrefs::GetString("t"),
              std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.Ticks()) | localBit)));
    back = RWPlayerPrefs::GetDateTime("t");
    // Reading converts the stored UTC ticks back to local ones, so the same zone has to be in
    // force as when the value was written.
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);

    const DateTime plain = DateTime::FromParts(1999, 12, 31, 23, 59, 59);
    RWPlayerPrefs::SetDateTime("t", plain);
    EXPECT_EQ(RWPlayerPrefs::GetString("t"), std::to_string(plain.Ticks()));
    EXPECT_EQ(RWPlayerPrefs::GetDateTime("t").Kind(), DateTimeKind::Unspecified);
    tzset();
}

TEST_F(PlayerPrefs, EmptyOrForeignDateTimeTextGivesTheDefault) {
    const DateTime fallback = DateTime::FromParts(2020, 1, 1);
    EXPECT_EQ(RWPlayerPrefs::GetDateTime("missing"), RWPlayerPrefs::DEFAULT_DATE_TIME);
    EXPECT_EQ(RWPlayerPrefs::DEFAULT_DATE_TIME, DateTime::MinValue());
    // 12ab starts with digits but is refused as a whole.
    for (const char* text : {"", "yesterday", "12ab"}) {
        RWPlayerPrefs::SetString("t", text);
        EXPECT_EQ(RWPlayerPrefs::GetDateTime("t", fallback), fallback) << text;
    }
}

struct Progress {
    // The default of 1 is what a record without a level reads back as.
    int level = 1;
    std::string name;
    std::vector<int> stars;
    static void DescribeFields(engine::FieldList<Progress>& f) {
        f("level", &Progress::level)("name", &Progress::name)("stars", &Progress::stars);
    }
};

TEST_F(PlayerPrefs, ObjectsRoundTripAsJsonAndNoObjectIsTheEmptyText) {
    RWPlayerPrefs::SetObjectValue<Progress>("p", Progress{7, "Dog", {3, 2}});
    EXPECT_EQ(RWPlayerPrefs::GetString("p"), R"({"level":7,"name":"Dog","stars":[3,2]})");
    std::optional<Progress> back = RWPlayerPrefs::GetObjectValue<Progress>("p");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->name, "Dog");
    EXPECT_EQ(back->stars, (std::vector<int>{3, 2}));

    RWPlayerPrefs::SetObjectValue<Progress>("p", std::nullopt);
    EXPECT_TRUE(RWPlayerPrefs::HasKey("p"));
    // The key exists with an empty text, so the default x is not used. Reading it as an object
    // gives none, just as a missing key does.
    EXPECT_EQ(RWPlayerPrefs::GetString("p", "x"), "");
    EXPECT_FALSE(RWPlayerPrefs::GetObjectValue<Progress>("p"));
    EXPECT_FALSE(RWPlayerPrefs::GetObjectValue<Progress>("missing"));
}

TEST_F(PlayerPrefs, CorruptStoredJsonGivesNoObjectWithoutThrowing) {
    engine::Log::SetEcho(false);
    // The texts fail in different ways: cut short, not JSON, a string where level needs a number,
    // and valid JSON that is an array instead of an object.
    for (const char* text : {"{", "not json", R"({"level":"seven"})", "[1,2]"}) {
        RWPlayerPrefs::SetString("p", text);
        EXPECT_FALSE(RWPlayerPrefs::GetObjectValue<Progress>("p")) << text;
    }
    // Fields the record no longer has are skipped; missing ones keep their defaults.
    RWPlayerPrefs::SetString("p", R"({"name":"Old","retired":true})");
    std::optional<Progress> back = RWPlayerPrefs::GetObjectValue<Progress>("p");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Old");
    EXPECT_EQ(back->level, 1);
    engine::Log::SetEcho(true);
}

TEST_F(PlayerPrefs, SaveFlagsFlushAtOnceAndDeletionsAlwaysFlush) {
    RWPlayerPrefs::SetInt("later", 1);
    EXPECT_EQ(engine::Store::Instance().PendingCount(), 1u);
    // The save flag writes out everything pending, including the earlier value of later, so the
    // count falls from 1 to 0.
    RWPlayerPrefs::SetInt("now", 2, true);
    EXPECT_EQ(engine::Store::Instance().PendingCount(), 0u);
    // Pending again, and written out by the deletion of another key that follows; this is why 3,
    // not 1, is read after the restart.
    RWPlayerPrefs::SetInt("later", 3);
    RWPlayerPrefs::DeleteKey("now");
    EXPECT_EQ(engine::Store::Instance().PendingCount(), 0u);
    Restart();
    EXPECT_EQ(RWPlayerPrefs::GetInt("later"), 3);
    EXPECT_FALSE(RWPlayerPrefs::HasKey("now"));
    RWPlayerPrefs::DeleteAll();
    Restart();
    EXPECT_FALSE(RWPlayerPrefs::HasKey("later"));
}

} // namespace
} // namespace toolkit_test
