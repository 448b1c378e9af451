/*
 * Thins a point sequence by recursion on indices. DouglasPeuckerReduction chooses the two anchors,
 * Reduce appends the index of each point that strays too far from its chord, and the points are
 * copied out at the end. Indices arrive in order of discovery, so the sort is what restores input
 * order.
 */
#include "game/drawing/shape_optimization_helper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Collider2DOptimization {
namespace {

using engine::Vec2;

void Reduce(const std::vector<Vec2>& points, std::size_t first, std::size_t last, double tolerance,
            std::vector<std::size_t>& kept) {
    double maxDistance = 0;
    std::size_t farthest = 0;
    for (std::size_t i = first; i < last; ++i) {
        double distance =
            ShapeOptimizationHelper::PerpendicularDistance(points[first], points[last], points[i]);
        if (distance > maxDistance) {
            maxDistance = distance;
            farthest = i;
        }
    }
    // Index 0 doubles as "none found". For (0,0), (2,3), (4,0) the middle point lies 3 from the
    // chord: tolerance 1 keeps it, tolerance 3 does not.
    if (maxDistance > tolerance && farthest != 0) {
        kept.push_back(farthest);
        Reduce(points, first, farthest, tolerance, kept);
        Reduce(points, farthest, last, tolerance, kept);
    }
}

} // namespace

double ShapeOptimizationHelper::PerpendicularDistance(Vec2 a, Vec2 b, Vec2 point) {
    double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = point.x, py = point.y;
    // For a (0,0), b (4,0) and point (2,3) the area is 6 and the chord 4, giving 6 / 4 * 2 = 3.
    double area = std::fabs(0.5 * (ax * by + bx * py + px * ay - bx * ay - px * by - ax * py));
    double bottom = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
    // A zero chord gives infinity (kept) for a point off it and NaN (dropped) for one on it.
    return area / bottom * 2.0;
}

std::vector<Vec2> ShapeOptimizationHelper::DouglasPeuckerReduction(const std::vector<Vec2>& points,
                                                                   double tolerance) {
    if (points.size() < 3) return points;
    std::size_t first = 0;
    std::size_t last = points.size() - 1;
    // Filled before last moves back, so the input's own final index stays in the result.
    std::vector<std::size_t> kept{first, last};
    // A closed outline would give a zero chord; every point equal to the first leaves only the ends.
    while (last > 0 && points[first] == points[last])
        --last;
    if (last == 0) return {points.front(), points.back()};
    Reduce(points, first, last, tolerance, kept);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    std::vector<Vec2> out;
    out.reserve(kept.size());
    for (std::size_t index : kept)
        out.push_back(points[index]);
    return out;
}

} // namespace Collider2DOptimization
