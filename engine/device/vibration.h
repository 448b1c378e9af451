#pragma once
// Vibration. Every request is logged; when a haptic device is present (a rumble-capable controller) it
// plays there too. Without one nothing else happens, and nothing fails.

#include <cstdint>

namespace engine::Device {

/// Length of the platform's standard short vibration, in milliseconds.
inline constexpr std::int64_t kStandardVibrationMs = 100;

/// The standard short vibration at full strength.
void Vibrate();
/// A vibration of `milliseconds` at `amplitude` (1..255, clamped).
void Vibrate(std::int64_t milliseconds, int amplitude);
/// Number of vibrations requested since start (the log has each one).
int VibrationCount();

} // namespace engine::Device
