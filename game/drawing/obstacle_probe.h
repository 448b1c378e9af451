#pragma once
// The obstacle test of a stroke being drawn: the first sample, in segment order and then in sample
// order, that lies inside a collider of a layer mask. The probe first asks whether anything overlaps
// the bounds of a run of segments and only samples the runs that touch something. Every sample lies
// inside its run's bounds, so the answer is the same as sampling everything.
//
// A stroke grows at its end: `ClearedPolyline` remembers the points its last test found clear and tests
// only the segments that a new or moved point touches, so a point costs the same on a long stroke as
// on a short one. A part once found clear stays clear: a body that moves onto it later (the level's
// pieces mostly rest or are frozen while a stroke is drawn) does not cut the stroke there.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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

/// A polyline's part already found clear of obstacles, for testing a polyline that changes at its end.
class ClearedPolyline {
public:
    /// The first obstacle of the polyline of `count` points, `point(k)` each (world space), sampled by
    /// `sample(i, t)`: what FindFirstObstacle answers when the colliders have not moved since the last
    /// call, testing only segments with a point that differs from that call's clear points (compared
    /// from the end, and at the first point). A clear answer becomes the new clear part.
    std::optional<ObstacleHit> FindFirstObstacle(int count, std::uint32_t mask,
                                                 const std::function<engine::Vec2(int)>& point,
                                                 const std::function<engine::Vec2(int, float)>& sample);
    /// Forgets the clear part: the next call tests everything.
    void Reset() { cleared_.clear(); }

private:
    std::vector<engine::Vec2> cleared_; // the points of the last clear polyline
    std::vector<engine::Vec2> tail_;
    std::uint32_t mask_ = 0;
};

} // namespace JX_PhysicsDraw2D
