/*
 * Puts the equipped skin's name into the report, turns a strictly formed text into a UTC time, and
 * moves the game's clocks to such a time. ReadOptions calls ParseClock to refuse a bad --clock,
 * and Run calls it again on the same text and hands the result to InstallClock, so both agree on
 * which times are valid.
 */
#include "app/collection_setup.h"

#include "engine/core/report.h"
#include "engine/device/trusted_clock.h"
#include "game/collection/data_dog.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

using game::collection::DataDog;

using RW::Utilities::DateTime;
using RW::Utilities::DateTimeKind;

namespace app {

void InstallCollection() {
    engine::Report::SetProvider("dogSkin", [] {
        DataDog* dog = DataDog::Instance();
        return dog ? dog->SkinCurrentName() : std::string();
    });
}

std::optional<DateTime> ParseClock(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS with an optional Z: no signs, spaces or short fields.
    static constexpr std::string_view kForm = "0000-00-00T00:00:00";
    if (text.size() == kForm.size() + 1 && text.back() == 'Z') text.remove_suffix(1);
    if (text.size() != kForm.size()) return {};
    // The form is also the pattern: '0' accepts one digit and every other character must match
    // itself. With the length fixed above, `field` can read digits at fixed places without
    // checking again.
    for (std::size_t i = 0; i < kForm.size(); ++i)
        if (kForm[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kForm[i])
            return {};
    auto field = [&](std::size_t at, std::size_t width) {
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    int y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2),
        s = field(17, 2);
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < kClockFirstYear || y > kClockLastYear || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 ||
        s > 59)
        return {};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table gives February 29 days, so common years are caught here: 2100-02-29 is refused,
    // 2000-02-29 is accepted. The month was checked above, which keeps the index inside the table.
    if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return {};
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

void InstallClock(DateTime start) {
    // Elapsed time comes from the steady clock, so a change of the system's time during a run
    // cannot make the game's clocks jump. Both overrides copy the same `now` and therefore stay in
    // step.
    const auto began = std::chrono::steady_clock::now();
    const auto at = start.ToTimePoint();
    auto now = [began, at] {
        return at + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::steady_clock::now() - began);
    };
    DateTime::SetClockOverride([now] { return DateTime::FromTimePoint(now(), DateTimeKind::Utc); });
    engine::Device::SetTrustedClockOverride(now);
}

} // namespace app
