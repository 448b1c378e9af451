#pragma once
// The daily gift's sequence: seven gifts, one per calendar day, day n giving the n-th daily-gift skin.
// The sequence moves on only when the player claims, so a missed day delays the next gift and never
// skips it. Stored: the next day to claim ("Brizzolan.DailyGift.DayOfWeek", 1..8, default 1), the day
// of the year of the last claim ("Brizzolan.DailyGift.DayOfYear", default -1: never) and its year
// ("Brizzolan.DailyGift.Year"), plus per day a claimable and a claimed flag.
//
// Today is RWUtils::GetNow (the tamper-resistant clock while the data manager's cheat-time switch is on).
// A gift is due when none was claimed yet or today is a later calendar day than the last claim; with the
// year stored, a claim on 31 December makes the next gift due on 1 January, and a clock set back before
// the last claim never makes one due.

#include "game/collection/data_dog_skin.h"
#include "toolkit/date_time.h"

#include <string>
#include <vector>

namespace game::collection {

/// A calendar day as the daily gift compares them.
struct GiftDate {
    int year = 0;      // 0: unknown (a claim stored before the year was kept)
    int dayOfYear = 0; // 1..366; 0 or less: never
};

class ItemDayData;

/// The daily gift's stored sequence.
class DailyGiftController {
public:
    static inline const std::string FORMAT_DAILYGIFT_DAY_OF_WEEK = "Brizzolan.DailyGift.DayOfWeek";
    static inline const std::string FORMAT_DAILYGIFT_DAY_OF_YEAR = "Brizzolan.DailyGift.DayOfYear";
    static inline const std::string FORMAT_DAILYGIFT_YEAR = "Brizzolan.DailyGift.Year";
    static constexpr int DAY_COUNT = 7;

    /// The next day of the sequence to claim (1-based).
    static int DayOfWeek();
    /// Stores the next day to claim.
    static void SetDayOfWeek(int value);
    /// The day of the year of the last claim (-1 or 0: never).
    static int DayOfYear();
    /// Stores the day of the year of the last claim.
    static void SetDayOfYear(int value);
    /// The date of the last claim.
    static GiftDate LastClaim();
    /// Records a claim made on `date`.
    static void SetLastClaim(GiftDate date);
    /// Today's date by the game's clock.
    static GiftDate Today();
    /// True when `today` is a later calendar day than `last` (or nothing was claimed yet).
    static bool IsDayAfter(GiftDate today, GiftDate last);
    /// True when a gift can be claimed now.
    static bool IsClaim();
    /// The records of days 1..dayCount with their claimable flags rewritten for `today`: only the stored
    /// next day, and only when it is due (claimed days keep their flags).
    static std::vector<ItemDayData> RefreshDays(int dayCount, GiftDate today);
    /// Moves the sequence on after a claim made `today`.
    static void RecordClaim(GiftDate today);
    /// True once every day of the week has been claimed.
    static bool AllCollected();
    /// The time from `now` to the start of the next calendar day, when the next gift becomes due.
    static RW::Utilities::TimeSpan UntilNextDay(RW::Utilities::DateTime now);
    /// The popup's status line at `now`: "ALL COLLECTED!", "TAP TODAY'S GIFT!" or "NEXT GIFT IN 03:04:05".
    static std::string StatusText(RW::Utilities::DateTime now);
};

/// One day of the sequence and its stored flags.
class ItemDayData {
public:
    static inline const std::string FORMAT_DAY_CLAIM = "Brizzolan.DailyGift.Day-{0}.Claim";
    static inline const std::string FORMAT_DAY_CLAIMED = "Brizzolan.DailyGift.Day-{0}.Claimed";

    ItemDayData() = default;
    explicit ItemDayData(int day) : day(day) {}

    int Day() const { return day; }
    /// The day can be claimed now (rewritten each time the popup opens).
    bool IsClaim() const;
    void SetIsClaim(bool value) const;
    /// The day has been claimed (never cleared).
    bool IsClaimed() const;
    void SetIsClaimed(bool value) const;
    /// The day's skin: the daily-gift skins by day at position day - 1, or nullptr.
    DataDogSkin* DogSkin() const;
    /// Marks the day claimed and gives its skin (owned and flushed).
    void Claim() const;

private:
    int day = 1;
};

} // namespace game::collection
