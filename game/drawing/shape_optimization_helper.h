#pragma once
// Outline simplification for finished strokes: the Ramer–Douglas–Peucker algorithm on an open point
// sequence, in double precision.
//
// The first point and the input's last point are always kept. When the last point equals the first
// (a closed outline), the far anchor of the first span moves back to the nearest earlier point that
// differs from the first, so the chord has a length. In each span the point farthest from the chord
// (the first of equal maxima) is kept when its distance is strictly greater than the tolerance, and
// both halves are processed the same way. Kept points come back in input order.

#include "engine/core/math.h"

#include <vector>

namespace Collider2DOptimization {

/// Stateless simplification helpers.
struct ShapeOptimizationHelper {
    /// The simplified copy of `points` (fewer than 3 points come back unchanged).
    static std::vector<engine::Vec2> DouglasPeuckerReduction(const std::vector<engine::Vec2>& points,
                                                             double tolerance);
    /// Distance of `point` from the line through `a` and `b`: twice the triangle area over the chord.
    static double PerpendicularDistance(engine::Vec2 a, engine::Vec2 b, engine::Vec2 point);
};

} // namespace Collider2DOptimization
