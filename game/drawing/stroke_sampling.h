#pragma once
// The ten-sample search that strokes use to stop at a limit or an obstacle. Samples sit at
// t = 0, 0.1, 0.2, ... along a segment with t accumulated in single precision, which yields exactly
// ten samples (0 to 0.9): the eleventh value lands just above 1 and ends the walk.

#include "engine/core/math.h"

#include <optional>

namespace JX_PhysicsDraw2D {

/// Number of samples taken along one segment.
inline constexpr int kSegmentSamples = 10;

/// Calls `visit(t)` for each sample t of a segment, in order, until it returns true; that t, or none.
template <class Visit> std::optional<float> FirstSample(Visit&& visit) {
    for (float t = 0; t <= 1; t += 0.1f)
        if (visit(t)) return t;
    return std::nullopt;
}

/// The step back from a blocked sample: the previous sample, clamped to the segment.
inline float SampleBefore(float t) {
    return engine::Mathf::Clamp(t - 0.1f, 0, 1);
}

/// Where ink runs out between `last` and `target`: the first sample whose distance from `last` plus
/// `strokeLength` plus `otherInk` reaches `limit`, or none when the segment stays below it.
std::optional<engine::Vec3> FindLimitPoint(engine::Vec3 last, engine::Vec3 target, float strokeLength,
                                           float otherInk, float limit);

} // namespace JX_PhysicsDraw2D
