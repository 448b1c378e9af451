#pragma once
// A clock the player cannot move by changing the device's date: monotonic time since boot, anchored to
// a wall-clock reading stored in the data directory. Within one boot of the machine it ignores the
// device clock entirely; after a reboot it never goes back before the last stored reading.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::Device {

/// The current time of the tamper-resistant clock.
std::chrono::system_clock::time_point TrustedNow();

/// Replaces the clock's reading (a run started at a set date, tests); empty restores the real clock.
void SetTrustedClockOverride(std::function<std::chrono::system_clock::time_point()> now);

/// One reading of the clock's sources: wall clock and boot clock in milliseconds, and the boot's identity.
struct ClockReading {
    std::int64_t wallMs = 0;
    std::int64_t bootMs = 0;
    std::string bootId;
};

/// The wall time (ms) that the boot clock reading `now.bootMs` stands for, given the stored anchor.
std::int64_t AnchorWallMs(const std::optional<ClockReading>& stored, const ClockReading& now);

} // namespace engine::Device
