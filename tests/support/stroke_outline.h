#pragma once
// The outline of a thick polyline, as a stroke's collider path is made: one side from the first point to
// the last, the other side back again.

#include "engine/core/math.h"

#include <vector>

namespace support {

/// A closed outline `2 * halfWidth` thick around `line` (2 points per line point).
inline std::vector<engine::Vec2> StrokeOutline(const std::vector<engine::Vec2>& line, float halfWidth) {
    using engine::Vec2;
    std::vector<Vec2> side0, side1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vec2 a = line[i == 0 ? 0 : i - 1], b = line[i + 1 < line.size() ? i + 1 : i];
        const Vec2 d = (b - a).Normalized();
        const Vec2 n{-d.y * halfWidth, d.x * halfWidth};
        side0.push_back(line[i] + n);
        side1.insert(side1.begin(), line[i] - n);
    }
    side0.insert(side0.end(), side1.begin(), side1.end());
    return side0;
}

} // namespace support
