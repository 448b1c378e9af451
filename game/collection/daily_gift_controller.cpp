/*
 * Runs the daily gift from values kept in player preferences, so each query reads them afresh and
 * no object holds progress between calls. RefreshDays rewrites the claimable flags for a given
 * date. A claim then takes two steps: ItemDayData::Claim marks the day and gives its skin, and
 * RecordClaim advances the stored day and date. Claim alone leaves that day and date as they were.
 */
#include "game/collection/daily_gift_controller.h"

#include "game/collection/data_dog.h"
#include "toolkit/rw_player_prefs.h"
#include "toolkit/rw_utils.h"
#include "toolkit/text_format.h"

namespace game::collection {

using RW::Tools::RWPlayerPrefs;

namespace {

// Puts the day into the key's {0}: day 3 gives "Brizzolan.DailyGift.Day-3.Claim".
std::string DayKey(const std::string& format, int day) {
    return RW::Utilities::CompositeFormat(format, {std::to_string(day)});
}

} // namespace

int DailyGiftController::DayOfWeek() {
    return RWPlayerPrefs::GetInt(FORMAT_DAILYGIFT_DAY_OF_WEEK, 1);
}

void DailyGiftController::SetDayOfWeek(int value) {
    RWPlayerPrefs::SetInt(FORMAT_DAILYGIFT_DAY_OF_WEEK, value);
}

int DailyGiftController::DayOfYear() {
    return RWPlayerPrefs::GetInt(FORMAT_DAILYGIFT_DAY_OF_YEAR, -1);
}

void DailyGiftController::SetDayOfYear(int value) {
    RWPlayerPrefs::SetInt(FORMAT_DAILYGIFT_DAY_OF_YEAR, value);
}

GiftDate DailyGiftController::LastClaim() {
    return {RWPlayerPrefs::GetInt(FORMAT_DAILYGIFT_YEAR, 0), DayOfYear()};
}

void DailyGiftController::SetLastClaim(GiftDate date) {
    SetDayOfYear(date.dayOfYear);
    RWPlayerPrefs::SetInt(FORMAT_DAILYGIFT_YEAR, date.year);
}

GiftDate DailyGiftController::Today() {
    RW::Utilities::DateTime now = RW::Utilities::RWUtils::GetNow();
    return {now.Year(), now.DayOfYear()};
}

bool DailyGiftController::IsDayAfter(GiftDate today, GiftDate last) {
    if (last.dayOfYear <= 0) return true;
    if (last.year <= 0) return today.dayOfYear - last.dayOfYear > 0; // no year kept: days of the year only
    // The year decides before the day: after a claim on day 365 of one year, day 1 of the next
    // counts as later although 1 is less than 365.
    if (today.year != last.year) return today.year > last.year;
    return today.dayOfYear > last.dayOfYear;
}

bool DailyGiftController::AllCollected() {
    for (int day = 1; day <= DAY_COUNT; ++day)
        if (!ItemDayData(day).IsClaimed()) return false;
    return true;
}

RW::Utilities::TimeSpan DailyGiftController::UntilNextDay(RW::Utilities::DateTime now) {
    using RW::Utilities::TimeSpan;
    // The remainder is the time since midnight. At 20:55:55 the result is 03:04:05, and at
    // midnight exactly it is a full day, not zero.
    std::int64_t intoDay = now.Ticks() % TimeSpan::TicksPerDay;
    return TimeSpan(TimeSpan::TicksPerDay - intoDay);
}

std::string DailyGiftController::StatusText(RW::Utilities::DateTime now) {
    using RW::Utilities::TimeSpan;
    // Tested first, because the date test turns true again on the day after the last claim.
    if (AllCollected()) return "ALL COLLECTED!";
    if (IsDayAfter({now.Year(), now.DayOfYear()}, LastClaim())) return "TAP TODAY'S GIFT!";
    // Rounded up, so the line never reads 00:00:00 while the gift is still a second away.
    std::int64_t left = UntilNextDay(now).Ticks() + TimeSpan::TicksPerSecond - 1;
    return "NEXT GIFT IN " + RW::Utilities::RWUtils::ToDDHHMMSS(TimeSpan(left));
}

bool DailyGiftController::IsClaim() {
    bool anyLeft = false;
    for (int day = 1; day <= DAY_COUNT && !anyLeft; ++day)
        anyLeft = !ItemDayData(day).IsClaimed();
    if (!anyLeft) return false;
    return IsDayAfter(Today(), LastClaim());
}

std::vector<ItemDayData> DailyGiftController::RefreshDays(int dayCount, GiftDate today) {
    std::vector<ItemDayData> days;
    // After the seventh claim this is 8, which matches none of the seven days, so none becomes
    // claimable.
    const int next = DayOfWeek();
    const bool due = IsDayAfter(today, LastClaim());
    for (int day = 1; day <= dayCount; ++day) {
        ItemDayData data(day);
        // False is written as well as true, which clears a claimable flag left from an earlier
        // refresh.
        if (!data.IsClaimed()) data.SetIsClaim(day == next && due);
        days.push_back(data);
    }
    return days;
}

void DailyGiftController::RecordClaim(GiftDate today) {
    SetDayOfWeek(DayOfWeek() + 1);
    SetLastClaim(today);
}

void ItemDayData::Claim() const {
    // The flags are written before Buy, so its flush can carry them too. A day without a skin
    // still becomes claimed.
    SetIsClaim(false);
    SetIsClaimed(true);
    if (DataDogSkin* skin = DogSkin()) skin->Buy();
}

bool ItemDayData::IsClaim() const {
    return RWPlayerPrefs::GetBool(DayKey(FORMAT_DAY_CLAIM, day), false);
}

void ItemDayData::SetIsClaim(bool value) const {
    RWPlayerPrefs::SetBool(DayKey(FORMAT_DAY_CLAIM, day), value);
}

bool ItemDayData::IsClaimed() const {
    return RWPlayerPrefs::GetBool(DayKey(FORMAT_DAY_CLAIMED, day), false);
}

void ItemDayData::SetIsClaimed(bool value) const {
    RWPlayerPrefs::SetBool(DayKey(FORMAT_DAY_CLAIMED, day), value);
}

DataDogSkin* ItemDayData::DogSkin() const {
    DataDog* dog = DataDog::Instance();
    if (!dog) return nullptr;
    std::vector<DataDogSkin*> gifts = dog->GetAllEventDailyGiftSkin();
    if (day < 1 || day > static_cast<int>(gifts.size())) return nullptr;
    // The position in the sorted list counts, not the skin's own day: with gifts authored for days
    // 1, 2 and 5, day 3 gives the one marked 5.
    return gifts[static_cast<std::size_t>(day - 1)];
}

} // namespace game::collection
