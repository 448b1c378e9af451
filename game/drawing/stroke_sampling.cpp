/*
 * Copies out the first sampled point at which the ink total reaches the limit.
 */
#include "game/drawing/stroke_sampling.h"

namespace JX_PhysicsDraw2D {

std::optional<engine::Vec3> FindLimitPoint(engine::Vec3 last, engine::Vec3 target, float strokeLength,
                                           float otherInk, float limit) {
    engine::Vec3 d = target - last;
    std::optional<engine::Vec3> found;
    FirstSample([&](float t) {
        engine::Vec3 candidate = last + d * t;
        // With 5 units used, a limit of 8.5 and a 10-unit segment, sample 0.3 totals 8 and 0.4
        // totals 9, so the point 4 units along is returned.
        if ((candidate - last).Magnitude() + strokeLength + otherInk < limit) return false;
        found = candidate;
        return true;
    });
    return found;
}

} // namespace JX_PhysicsDraw2D
