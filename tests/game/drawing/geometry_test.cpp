/*
 * Checks the plain calculations behind strokes, with no world or physics. The first half covers
 * outline simplification: which points survive a tolerance, and the distance that decides it. The
 * second half covers the sampling of one pen move in tenths, and the search along those samples
 * for the place where the ink runs out.
 */
#include "game/drawing/shape_optimization_helper.h"
#include "game/drawing/stroke_sampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_test {
namespace {

using Collider2DOptimization::ShapeOptimizationHelper;
using engine::Vec2;
using engine::Vec3;

TEST(DouglasPeucker, HandWorkedOutlines) {
    struct Case {
        const char* name;
        std::vector<Vec2> in;
        double tolerance;
        std::vector<Vec2> out;
    };
    // In the bump cases the middle point is 0.1 from the chord, so 0.05 keeps it and 0.2 drops it.
    // The equal case uses 0.5, which float and double both hold exactly, so rounding cannot tip
    // the comparison.
    const Case cases[] = {
        {"two points unchanged", {{0, 0}, {5, 5}}, 1, {{0, 0}, {5, 5}}},
        {"bump above tolerance kept", {{0, 0}, {1, 0.1f}, {2, 0}}, 0.05, {{0, 0}, {1, 0.1f}, {2, 0}}},
        {"bump below tolerance dropped", {{0, 0}, {1, 0.1f}, {2, 0}}, 0.2, {{0, 0}, {2, 0}}},
        {"bump equal to tolerance dropped (strictly greater keeps)",
         {{0, 0}, {1, 0.5f}, {2, 0}},
         0.5,
         {{0, 0}, {2, 0}}},
        {"collinear run collapses", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.01, {{0, 0}, {3, 0}}},
        // Distances 1 and 1 from the chord: the first maximum is kept, then (2,1) is 0.447 from (1,1)-(3,0).
        {"first of equal maxima wins", {{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 0.5, {{0, 0}, {1, 1}, {3, 0}}},
        // The last point equals the first: the far anchor moves back to (0,2), which is not itself kept;
        // (2,0) is 2 from the chord x = 0, then (2,2) is 1.41 from (2,0)-(0,2).
        {"last point equal to the first",
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         0.1,
         {{0, 0}, {2, 0}, {2, 2}, {0, 0}}},
        {"every point equal to the first", {{1, 1}, {1, 1}, {1, 1}}, 0.1, {{1, 1}, {1, 1}}},
    };
    // Exact equality works because the surviving points are input points, not newly computed ones.
    for (const Case& c : cases)
        EXPECT_EQ(ShapeOptimizationHelper::DouglasPeuckerReduction(c.in, c.tolerance), c.out) << c.name;
}

TEST(DouglasPeucker, DistanceIsTwiceTheAreaOverTheChord) {
    // Twice the area is 4 * 3 = 12, over a chord of 4. In the next line it is 1 over the square
    // root of 2.
    EXPECT_DOUBLE_EQ(ShapeOptimizationHelper::PerpendicularDistance({0, 0}, {4, 0}, {1, 3}), 3.0);
    EXPECT_NEAR(ShapeOptimizationHelper::PerpendicularDistance({0, 0}, {1, 1}, {1, 0}), 0.70710678, 1e-7);
}

TEST(StrokeSampling, TenSamplesFromZeroToNineTenths) {
    std::vector<float> seen;
    // A test that never succeeds makes FirstSample visit every sample. The last is 0.9, so the end
    // of the move is not sampled.
    auto none = JX_PhysicsDraw2D::FirstSample([&](float t) {
        seen.push_back(t);
        return false;
    });
    EXPECT_FALSE(none.has_value());
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_NEAR(seen.back(), 0.9f, 1e-6f);
    // There is no sample before the first, so the result stays at 0 instead of going negative.
    EXPECT_EQ(JX_PhysicsDraw2D::SampleBefore(0.0f), 0.0f);
    EXPECT_NEAR(JX_PhysicsDraw2D::SampleBefore(0.5f), 0.4f, 1e-6f);
}

TEST(StrokeSampling, InkRunsOutAtTheFirstSampleThatReachesTheLimit) {
    struct Case {
        const char* name;
        float strokeLength, otherInk, limit;
        bool cut;
        // Offset from the start of the move, read only when a cut is expected.
        float x;
    };
    // A 1-unit move along x from the stroke's last point.
    const Case cases[] = {
        {"0 + 4.9 < 5, 0.1 + 4.9 reaches 5", 1.9f, 3.0f, 5.0f, true, 0.1f},
        {"limit reached at the last point", 0.0f, 0.0f, 0.0f, true, 0.0f},
        {"halfway", 1.5f, 0.0f, 2.0f, true, 0.5f},
        {"the samples stop short of the target", 1.9f, 2.0f, 5.0f, false, 0},
    };
    // The last case reaches only 1.9 + 0.9 + 2.0 = 4.8 at its final sample, so no point is
    // returned. A limit of 0 counts as reached at once: FindLimitPoint does not treat it as
    // unlimited.
    for (const Case& c : cases) {
        auto point =
            JX_PhysicsDraw2D::FindLimitPoint({2, 3, 0}, {3, 3, 0}, c.strokeLength, c.otherInk, c.limit);
        // Has to be an ASSERT, because the checks below dereference the point.
        ASSERT_EQ(point.has_value(), c.cut) << c.name;
        if (c.cut) {
            EXPECT_NEAR(point->x, 2 + c.x, 1e-5f) << c.name;
            EXPECT_EQ(point->y, 3.0f) << c.name;
        }
    }
}

} // namespace
} // namespace game_test
