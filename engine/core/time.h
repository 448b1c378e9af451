#pragma once
// Frame time. Headless runs advance exactly 1/60 s per frame; windowed runs use the measured frame time,
// clamped so that a stall does not explode the simulation. Fixed steps are 0.02 s of game time.

#include <cstdint>

namespace engine::Time {

/// Scaled seconds of the current frame (0 while the time scale is 0).
float DeltaTime();
/// Unscaled seconds of the current frame.
float UnscaledDeltaTime();
/// The fixed step in seconds (0.02).
float FixedDeltaTime();
/// Game seconds since start (scaled). During fixed steps: the fixed clock.
double TimeSinceStart();
/// Real seconds since start (unscaled).
double RealtimeSinceStartup();
/// Unscaled clock advanced per frame (same as RealtimeSinceStartup in headless runs).
double UnscaledTime();
/// The time scale (1 by default; 0 freezes game time, fixed steps and scaled waits).
float TimeScale();
/// Sets the time scale (negative values count as 0).
void SetTimeScale(float scale);
/// Frames begun since start.
std::uint64_t FrameCount();
/// Fixed steps run since start.
std::uint64_t FixedStepCount();
/// True while the world runs fixed steps (FixedUpdate, physics, contact callbacks).
bool InFixedStep();
/// The longest frame time the world accepts before clamping (1/3 s by default).
float MaximumDeltaTime();

} // namespace engine::Time
