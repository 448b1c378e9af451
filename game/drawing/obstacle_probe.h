#pragma once
// The obstacle test of a stroke being drawn: the first sample, in segment order and then in sample
// order, that lies inside a collider of a layer mask. A stroke re-tests its whole line and outline on
// every added point; to keep that cheap the probe first asks whether anything overlaps the bounds
// of a run of segments and only samples the runs that touch something. Every sample lies inside
// its run's bounds, so the answer is the same as sampling everything.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace JX_PhysicsDraw2D {

/// The blocked sample: the segment (from point `segment` to `segment + 1`) and its t.
struct ObstacleHit {
    int segment = 0;
    float t = 0;
};

/// Samples `point(segment, t)` along the polyline `points` (world space) against colliders of `mask`.
/// `sample(i, t)` gives the exact world point of sample t of segment i; `points` bound every sample.
std::optional<ObstacleHit> FindFirstObstacle(std::span<const engine::Vec2> points, std::uint32_t mask,
                                             const std::function<engine::Vec2(int, float)>& sample);

} // namespace JX_PhysicsDraw2D
