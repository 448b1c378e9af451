/*
 * Checks FindFirstObstacle against a plain reference on random strokes. Seeded walls are scattered
 * over the field, then each trial builds a random polyline and asks both searches for its first
 * blocked sample. SampleEverything walks the segments from the start and tests points with a
 * raycast, so its answer is the earliest by construction. The two must agree on hit or miss, on
 * the segment and on the position within it.
 */
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "game/drawing/obstacle_probe.h"
#include "game/drawing/stroke_sampling.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace game_test {
namespace {

using JX_PhysicsDraw2D::FindFirstObstacle;
using JX_PhysicsDraw2D::ObstacleHit;

class ObstacleProbe : public DrawingFixture {};

// Sampling every segment in order, ten samples each: what the stroke test means.
std::optional<ObstacleHit> SampleEverything(const std::vector<engine::Vec2>& points, std::uint32_t mask) {
    // With fewer than two points there is no segment, so the result is empty.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        engine::Vec2 a = points[static_cast<std::size_t>(i)], b = points[static_cast<std::size_t>(i) + 1];
        // A zero direction keeps the ray at the sample point, whatever the distance of 100.
        auto t = JX_PhysicsDraw2D::FirstSample([&](float s) {
            return static_cast<bool>(engine::physics::Physics2D::Raycast(a + (b - a) * s, {0, 0}, 100, mask));
        });
        if (t) return ObstacleHit{i, *t};
    }
    return std::nullopt;
}

TEST_F(ObstacleProbe, FindsTheSameFirstSampleAsSamplingEverything) {
    // The fixed seed repeats the same walls and strokes on each run.
    engine::Random::InitState(7);
    for (int i = 0; i < 25; ++i)
        Wall({engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f)},
             {engine::Random::Range(0.1f, 0.8f), engine::Random::Range(0.1f, 0.8f)}, "Ground");
    // This wall is outside the mask; a search that ignored the mask would report hits here that
    // the reference does not.
    Wall({0, 0}, {1, 1}, "Water");
    const std::uint32_t mask = engine::LayerMask::GetMask({"Ground"});
    int hits = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<engine::Vec2> points{
            {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f)}};
        int count = engine::Random::Range(2, 120);
        for (int k = 1; k < count; ++k)
            points.push_back(points.back() + engine::Vec2{engine::Random::Range(-0.3f, 0.3f),
                                                          engine::Random::Range(-0.3f, 0.3f)});
        // Same arithmetic as the reference, since a differently rounded point could change a hit
        // at a wall's edge.
        auto sample = [&points](int i, float t) {
            engine::Vec2 a = points[static_cast<std::size_t>(i)], b = points[static_cast<std::size_t>(i) + 1];
            return a + (b - a) * t;
        };
        auto expected = SampleEverything(points, mask);
        auto found = FindFirstObstacle(points, mask, sample);
        ASSERT_EQ(found.has_value(), expected.has_value()) << "trial " << trial;
        if (!expected) continue;
        ++hits;
        EXPECT_EQ(found->segment, expected->segment) << "trial " << trial;
        // Exact equality is meant: both must stop at the same sample, not at a nearby one.
        EXPECT_EQ(found->t, expected->t) << "trial " << trial;
    }
    // Guards against an empty comparison: 21 to 189 of the 200 trials must hit.
    EXPECT_GT(hits, 20) << "the walls should be in the way of many strokes";
    EXPECT_LT(hits, 190) << "and not of all of them";
}

} // namespace
} // namespace game_test
