/*
 * Derives the current time from an anchor, a pair of wall and boot readings, plus the boot time
 * elapsed since. The first request for a data directory loads the stored anchor, carries it
 * forward to now, writes it back and keeps it in memory. Later requests only read the boot clock,
 * unless an override is set, which bypasses anchor and file alike.
 */
#include "engine/device/trusted_clock.h"

#include "engine/core/log.h"
#include "engine/net/json.h"
#include "engine/storage/data_dir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine::Device {
namespace {

constexpr const char* kClockFile = "clock_anchor.json";

std::int64_t BootMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now); // keeps counting through suspend, unlike CLOCK_MONOTONIC
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

std::optional<ClockReading> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened, as on a first run, counts as no anchor and is not logged.
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // With exceptions off, a syntax error gives a discarded value, which fails the is_object test
    // below just as the null for deeply nested text does.
    nlohmann::json doc =
        NestsDeeperThan(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("wallMs") || !doc["wallMs"].is_number_integer() ||
        !doc.contains("bootMs") || !doc["bootMs"].is_number_integer() || !doc.contains("bootId") ||
        !doc["bootId"].is_string()) {
        Log::Warning("Clock anchor ", file.string(), " is unreadable; anchoring to the device clock");
        return std::nullopt;
    }
    return ClockReading{doc["wallMs"].get<std::int64_t>(), doc["bootMs"].get<std::int64_t>(),
                        doc["bootId"].get<std::string>()};
}

void Store(const std::filesystem::path& file, const ClockReading& reading) {
    nlohmann::json doc{{"wallMs", reading.wallMs}, {"bootMs", reading.bootMs}, {"bootId", reading.bootId}};
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // Writing to a temporary file and renaming it keeps the previous anchor whole if the write
        // fails. The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << doc.dump() << '\n';
        if (!out.flush()) {
            Log::Error("Cannot store the clock anchor in ", file.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) Log::Error("Cannot store the clock anchor in ", file.string(), ": ", error.message());
}

struct Anchor {
    std::filesystem::path dir;
    std::int64_t wallMs = 0;
    std::int64_t bootMs = 0;
};

} // namespace

std::int64_t AnchorWallMs(const std::optional<ClockReading>& stored, const ClockReading& now) {
    if (!stored) return now.wallMs;
    // Boot readings compare only within one boot, and the empty test stops two failed id reads
    // from matching. Stored wall 10000 at boot 4000, read at boot 9000, gives 15000 whatever the
    // device clock says.
    if (stored->bootId == now.bootId && !now.bootId.empty() && now.bootMs >= stored->bootMs)
        return stored->wallMs + (now.bootMs - stored->bootMs);
    // Time spent powered off is known only to the device clock, so it is used unless it lies
    // before the stored reading.
    return std::max(now.wallMs, stored->wallMs);
}

namespace {

std::function<std::chrono::system_clock::time_point()>& TrustedOverride() {
    static std::function<std::chrono::system_clock::time_point()> now;
    return now;
}

} // namespace

void SetTrustedClockOverride(std::function<std::chrono::system_clock::time_point()> now) {
    TrustedOverride() = std::move(now);
}

std::chrono::system_clock::time_point TrustedNow() {
    if (const auto& now = TrustedOverride()) return now();
    static std::optional<Anchor> anchor;
    std::filesystem::path dir = DataDir::Get();
    // A changed data directory brings its own anchor file, so the one in memory is dropped and the
    // steps run again.
    if (!anchor || anchor->dir != dir) {
        ClockReading now{WallMs(), BootMs(), BootId()};
        std::filesystem::path file = dir / kClockFile;
        std::int64_t wall = AnchorWallMs(Load(file), now);
        Store(file, ClockReading{wall, now.bootMs, now.bootId});
        anchor = Anchor{dir, wall, now.bootMs};
    }
    std::int64_t ms = anchor->wallMs + (BootMs() - anchor->bootMs);
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}

} // namespace engine::Device
