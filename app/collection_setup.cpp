#include "app/collection_setup.h"

#include "engine/core/report.h"
#include "engine/device/trusted_clock.h"
#include "game/collection/data_dog.h"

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
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6)
        return {};
    const std::string_view rest = text.substr(static_cast<std::size_t>(used));
    if (!rest.empty() && rest != "Z") return {};
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return {};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return {};
    return DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

void InstallClock(DateTime start) {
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
