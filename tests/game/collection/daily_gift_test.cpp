// The daily gift over calendar sequences: one gift per later day, missed days delay and never skip,
// the year boundary, and a clock set back.

#include "collection_fixture.h"

#include "engine/device/trusted_clock.h"
#include "game/collection/daily_gift_controller.h"
#include "toolkit/date_time.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/rw_utils.h"

using game::collection::DailyGiftController;
using game::collection::DataDog;
using game::collection::DataDogSkin;
using game::collection::DOG_ADS_STATUS;
using game::collection::GiftDate;
using game::collection::ItemDayData;

using namespace collection_test;
using RW::Utilities::DateTime;
using RW::Utilities::DateTimeKind;
using ::testing::ElementsAreArray;

namespace {

/// One visit to the popup: the date, whether the player taps the claimable slot.
struct Visit {
    const char* date; // "YYYY-MM-DD"
    // Defaults to true so that a row can give just a date; `false` means the player looks and
    // leaves without tapping.
    bool claim = true;
};

DateTime Parse(const char* date) {
    int y = 0, m = 0, d = 0;
    std::sscanf(date, "%d-%d-%d", &y, &m, &d);
    // Noon UTC keeps a visit well inside its date, so the tests built on this are about dates, not
    // hours.
    return DateTime::FromParts(y, m, d, 12, 0, 0, DateTimeKind::Utc);
}

class DailyGiftTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The starter takes index 0 and the gifts follow from day 7 down, so the gift of day n
        // sits at index 8 - n: gift7 at 1, gift1 at 7.
        std::vector<DataDogSkin> skins{FreeSkin("starter", true)};
        for (int day = 7; day >= 1; --day) // authored out of order: the days decide
            skins.push_back(GiftSkin("gift" + std::to_string(day), day,
                                     day % 2 ? DOG_ADS_STATUS::FREE : DOG_ADS_STATUS::SHOW_ADS));
        dog = &MakeDog(std::move(skins));
        // The lambda reads `device` anew on every call, so assigning to `device` is all a test
        // needs to move the clock.
        DateTime::SetClockOverride([this] { return device; });
    }
    void TearDown() override {
        // The overrides outlive a test unless cleared, and this one captures the fixture. The
        // trusted clock set by a test body may refer to a local of that body, which is already
        // gone here.
        DateTime::SetClockOverride({});
        engine::Device::SetTrustedClockOverride({});
        RW::Utilities::RWUtils::SetCheatTimeSwitch({});
    }

    /// Opens the popup on the current clock and claims the claimable day when asked; the day claimed, or 0.
    int Open(bool claim) {
        // Read once, so the day offered and the day recorded below come from the same date.
        GiftDate today = DailyGiftController::Today();
        int claimable = 0;
        for (const ItemDayData& day : DailyGiftController::RefreshDays(DailyGiftController::DAY_COUNT, today))
            if (day.IsClaim() && !day.IsClaimed()) {
                // `claimable` must still be 0 when a second candidate turns up; otherwise the list
                // offers two gifts for one date.
                EXPECT_EQ(claimable, 0) << "two days claimable at once";
                claimable = day.Day();
            }
        // The controller's yes-or-no answer has to agree with the list of days just built.
        EXPECT_EQ(DailyGiftController::IsClaim(), claimable != 0);
        if (!claim || !claimable) return 0;
        // A claim takes both steps: the first marks the day's gift as taken, the second stores the
        // date that later visits are compared with.
        ItemDayData(claimable).Claim();
        DailyGiftController::RecordClaim(today);
        return claimable;
    }

    /// Walks the visits; the day each one claimed (0: nothing to claim).
    std::vector<int> Walk(const std::vector<Visit>& visits) {
        std::vector<int> claimed;
        // The store is kept between visits, so each result depends on the claims before it.
        for (const Visit& v : visits) {
            device = Parse(v.date);
            claimed.push_back(Open(v.claim));
        }
        return claimed;
    }

    DataDog* dog = nullptr;
    DateTime device;
};

TEST_F(DailyGiftTest, CalendarSequences) {
    struct Case {
        const char* what;
        std::vector<Visit> visits;
        std::vector<int> claimed;
    };
    // Days of the year alone could not decide these rows. 1 January 2028 is day 1 after a claim on
    // day 365, yet it gives a gift; 25 December 2026 is day 359, past day 253 of the claim on 10
    // September 2027, yet its earlier year refuses it.
    const std::vector<Case> cases{
        {"consecutive days", {{"2027-03-01"}, {"2027-03-02"}, {"2027-03-03"}}, {1, 2, 3}},
        {"a skipped day delays the next gift and never skips one",
         {{"2027-04-10"}, {"2027-04-12"}, {"2027-04-20"}},
         {1, 2, 3}},
        {"two claims on one day: the second is refused",
         {{"2027-05-01"}, {"2027-05-01"}, {"2027-05-01"}, {"2027-05-02"}},
         {1, 0, 0, 2}},
        {"a day left unclaimed stays offered",
         {{"2027-06-01", false}, {"2027-06-03"}, {"2027-06-03"}},
         {0, 1, 0}},
        {"all seven claimed, then nothing more",
         {{"2027-07-01"},
          {"2027-07-02"},
          {"2027-07-03"},
          {"2027-07-04"},
          {"2027-07-05"},
          {"2027-07-06"},
          {"2027-07-07"},
          {"2027-07-08"},
          {"2027-08-30"}},
         {1, 2, 3, 4, 5, 6, 7, 0, 0}},
        {"a year boundary: 31 December, then 1 January",
         {{"2027-12-31"}, {"2028-01-01"}, {"2028-01-01"}, {"2028-01-02"}},
         {1, 2, 0, 3}},
        {"a claim late in a leap year, then early in the next",
         {{"2028-12-30"}, {"2028-12-31"}, {"2029-01-05"}},
         {1, 2, 3}},
        {"the device clock set back before the last claim gives nothing",
         {{"2027-09-10"}, {"2027-09-05"}, {"2026-12-25"}, {"2027-09-11"}},
         {1, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        // All rows share one fixture; without this wipe, gifts claimed in one row would still
        // count in the next.
        RW::Tools::RWPlayerPrefs::DeleteAll();
        EXPECT_THAT(Walk(c.visits), ElementsAreArray(c.claimed)) << c.what;
    }
}

TEST_F(DailyGiftTest, EachDayGivesItsOwnSkinAndTheNextDayMovesOn) {
    EXPECT_THAT(Walk({{"2027-01-05"}, {"2027-01-06"}}), ElementsAreArray({1, 2}));
    EXPECT_TRUE(dog->GetSkin(7)->Own()); // gift1, authored last
    EXPECT_TRUE(dog->GetSkin(6)->Own()); // gift2
    EXPECT_FALSE(dog->GetSkin(5)->Own());
    // This is the next day to claim, not the last one claimed: after gifts 1 and 2 it is 3.
    EXPECT_EQ(DailyGiftController::DayOfWeek(), 3);
    EXPECT_EQ(DailyGiftController::DayOfYear(), 6);
    EXPECT_EQ(ItemDayData(1).DogSkin()->Name(), "gift1");
    // Days outside 1 to 7 have no skin and give a null pointer.
    EXPECT_EQ(ItemDayData(8).DogSkin(), nullptr);
    EXPECT_EQ(ItemDayData(0).DogSkin(), nullptr);
}

TEST_F(DailyGiftTest, WithTheCheatTimeSwitchTheTrustedClockDecidesNotTheDevice) {
    DateTime trusted = Parse("2027-02-10");
    // Captured by reference, so the assignment to `trusted` further down moves this clock too.
    engine::Device::SetTrustedClockOverride([&] { return trusted.ToTimePoint(); });
    RW::Utilities::RWUtils::SetCheatTimeSwitch([] { return true; });
    device = Parse("2027-02-10");
    EXPECT_EQ(Open(true), 1);
    device = Parse("2027-02-20"); // the player moves the device clock on: no gift
    EXPECT_EQ(Open(true), 0);
    device = Parse("2027-01-01"); // or back: still none
    EXPECT_EQ(Open(true), 0);
    trusted = Parse("2027-02-11"); // a real day later the device's date does not matter
    EXPECT_EQ(Open(true), 2);
}

TEST_F(DailyGiftTest, AClaimStoredWithoutItsYearComparesDaysOfTheYear) {
    // Written straight to the store with no year beside them: day 1 taken on day 100 of some year,
    // day 2 next.
    RW::Tools::RWPlayerPrefs::SetInt("Brizzolan.DailyGift.DayOfWeek", 2);
    RW::Tools::RWPlayerPrefs::SetInt("Brizzolan.DailyGift.DayOfYear", 100);
    ItemDayData(1).SetIsClaimed(true);
    // With no year stored, only the day numbers count: 100 is not after 100, but 101 is.
    EXPECT_FALSE(DailyGiftController::IsDayAfter({2027, 100}, DailyGiftController::LastClaim()));
    EXPECT_TRUE(DailyGiftController::IsDayAfter({2027, 101}, DailyGiftController::LastClaim()));
    // A last claim of -1 lies before every real day, so even day 5 of the same year comes after
    // it.
    EXPECT_TRUE(DailyGiftController::IsDayAfter({2027, 5}, {2027, -1}));
}

} // namespace

TEST_F(DailyGiftTest, TheStatusLineCountsDownToTheNextGiftAndEndsWhenTheWeekIsDone) {
    auto at = [](int day, int hour, int minute, int second) {
        return DateTime::FromParts(2027, 3, day, hour, minute, second, DateTimeKind::Utc);
    };
    struct Step {
        const char* what;
        DateTime now;
        bool claim;
        const char* status; // after the step's claim, if any
    };
    const std::vector<Step> steps{
        {"a first visit", at(1, 10, 0, 0), false, "TAP TODAY'S GIFT!"},
        {"claimed at ten", at(1, 10, 0, 0), true, "NEXT GIFT IN 14:00:00"},
        {"a second before midnight", at(1, 23, 59, 59), false, "NEXT GIFT IN 00:00:01"},
        {"the next day", at(2, 0, 0, 0), false, "TAP TODAY'S GIFT!"},
    };
    // The steps build on one another with no wipe between them, so the claim at ten is what the
    // countdown runs from: 24:00 less 10:00 leaves 14 hours.
    for (const Step& s : steps) {
        device = s.now;
        if (s.claim) Open(true);
        EXPECT_EQ(DailyGiftController::StatusText(s.now), s.status) << s.what;
    }
    // Starts at 2 because the steps claimed day 1 on 1 March and merely looked on 2 March; from
    // here gift and date run together.
    for (int day = 2; day <= 7; ++day) {
        device = at(day, 9, 0, 0);
        EXPECT_EQ(Open(true), day);
    }
    EXPECT_TRUE(DailyGiftController::AllCollected());
    EXPECT_EQ(DailyGiftController::StatusText(at(7, 9, 0, 0)), "ALL COLLECTED!");
    // Thirteen days later the answer is the same: a finished week does not start over.
    EXPECT_EQ(DailyGiftController::StatusText(at(20, 9, 0, 0)), "ALL COLLECTED!");
}
