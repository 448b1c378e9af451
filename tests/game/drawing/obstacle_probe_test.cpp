/*
 * Checks the obstacle search on random strokes among random walls by comparing it with a slower
 * answer. Plain sampling is the reference for the full search, and the full search is then the
 * reference for the one that remembers what it has already cleared. Seeds are fixed, so a reported
 * trial number leads back to the same stroke. The bounds at the end of both tests make sure that
 * blocked and free strokes both occurred, since agreement on one outcome alone would prove little.
 */
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "game/drawing/obstacle_probe.h"
#include "game/drawing/stroke_sampling.h"
#include "tests/game/drawing/drawing_fixture.h"

namespace game_test {
namespace {

using JX_PhysicsDraw2D::ClearedPolyline;
using JX_PhysicsDraw2D::FindFirstObstacle;
using JX_PhysicsDraw2D::ObstacleHit;

class ObstacleProbe : public DrawingFixture {};

// Sampling every segment in order, ten samples each: what the stroke test means.
std::optional<ObstacleHit> SampleEverything(const std::vector<engine::Vec2>& points, std::uint32_t mask) {
    // Fewer than two points make no segment, so the result is then empty.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        engine::Vec2 a = points[static_cast<std::size_t>(i)], b = points[static_cast<std::size_t>(i) + 1];
        auto t = JX_PhysicsDraw2D::FirstSample([&](float s) {
            // The direction is zero, so the ray does not travel and the query is about the sample
            // point itself.
            return static_cast<bool>(engine::physics::Physics2D::Raycast(a + (b - a) * s, {0, 0}, 100, mask));
        });
        // Stopping at the first hit gives the earliest segment and the earliest sample on it,
        // which is the place where a stroke would be cut.
        if (t) return ObstacleHit{i, *t};
    }
    return std::nullopt;
}

TEST_F(ObstacleProbe, FindsTheSameFirstSampleAsSamplingEverything) {
    engine::Random::InitState(7);
    for (int i = 0; i < 25; ++i)
        Wall({engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f)},
             {engine::Random::Range(0.1f, 0.8f), engine::Random::Range(0.1f, 0.8f)}, "Ground");
    // This wall is outside the mask. A search that ignored the mask would report hits at the
    // origin that the reference does not.
    Wall({0, 0}, {1, 1}, "Water");
    const std::uint32_t mask = engine::LayerMask::GetMask({"Ground"});
    int hits = 0;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<engine::Vec2> points{
            {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f)}};
        int count = engine::Random::Range(2, 120);
        // Each step is at most 0.3 along either axis, so the stroke wanders from its start like a
        // drawn line and may cross itself.
        for (int k = 1; k < count; ++k)
            points.push_back(points.back() + engine::Vec2{engine::Random::Range(-0.3f, 0.3f),
                                                          engine::Random::Range(-0.3f, 0.3f)});
        // Uses the same expression as the reference, so both test identical floating-point
        // positions and t can be compared exactly.
        auto sample = [&points](int i, float t) {
            engine::Vec2 a = points[static_cast<std::size_t>(i)], b = points[static_cast<std::size_t>(i) + 1];
            return a + (b - a) * t;
        };
        auto expected = SampleEverything(points, mask);
        auto found = FindFirstObstacle(points, mask, sample);
        // Must stop the test on a mismatch, because the lines below read both results once the
        // expected one is known to exist.
        ASSERT_EQ(found.has_value(), expected.has_value()) << "trial " << trial;
        if (!expected) continue;
        ++hits;
        EXPECT_EQ(found->segment, expected->segment) << "trial " << trial;
        EXPECT_EQ(found->t, expected->t) << "trial " << trial;
    }
    EXPECT_GT(hits, 20) << "the walls should be in the way of many strokes";
    EXPECT_LT(hits, 190) << "and not of all of them";
}

// Grows random strokes point by point, with now and then the last point moved back as a cut does, and
// tests each state of the line and of its baked outline twice: in full, and through a ClearedPolyline
// that saw every earlier state. The two must block at the same sample, or both pass.
TEST_F(ObstacleProbe, TestingWhatAPointAddsFindsWhatTheFullTestFinds) {
    engine::Random::InitState(11);
    for (int i = 0; i < 30; ++i)
        Wall({engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f)},
             {engine::Random::Range(0.1f, 0.6f), engine::Random::Range(0.1f, 0.6f)}, "Ground");
    const std::uint32_t mask = engine::LayerMask::GetMask({"Ground"});
    auto* line = engine::GameObject::Create("Line")->AddComponent<engine::render::LineRenderer>();
    line->useWorldSpace = false;
    line->widthMultiplier = 0.15f;
    int blocked = 0, states = 0;
    for (int trial = 0; trial < 120; ++trial) {
        // These remember earlier states of one line, so they begin anew with each trial; kept
        // longer, they would carry cleared stretches of another line.
        ClearedPolyline clearedLine, clearedOutline;
        engine::render::LineStrip strip;
        line->positions.clear();
        engine::Vec3 at{engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-7.0f, 7.0f), 0};
        const int count = engine::Random::Range(2, 160);
        for (int k = 0; k < count; ++k) {
            // By k = 3 three points exist, so the one before last can be read. The last point
            // moves halfway back, for example from x = 2 to 1.5 when its neighbour is at 1. The
            // pen position stays where it was, so the next step starts from there.
            if (k > 2 && engine::Random::Range(0, 10) == 0) {
                line->positions.back() =
                    (line->positions.back() + line->positions[line->positions.size() - 2]) * 0.5f;
            } else {
                // Steps of the pen, now and then none at all (a repeated point).
                if (engine::Random::Range(0, 12) != 0)
                    at = at + engine::Vec3{engine::Random::Range(-0.2f, 0.25f),
                                           engine::Random::Range(-0.2f, 0.2f), 0};
                line->positions.push_back(at);
            }
            line->BakeStrip(strip, true);
            const auto& pts = line->positions;
            std::vector<engine::Vec2> points;
            for (const engine::Vec3& p : pts)
                points.push_back({p.x, p.y});
            bool hitNow = false;
            for (const std::vector<engine::Vec2>* poly : {&points, &strip.vertices}) {
                // The outline is tested just when the line itself is free. Skipping it loses no
                // state the memory needs, as a hit ends the trial.
                if (hitNow) break;
                const std::vector<engine::Vec2>& v = *poly;
                auto sample = [&v](int i, float t) {
                    engine::Vec2 a = v[static_cast<std::size_t>(i)], b = v[static_cast<std::size_t>(i) + 1];
                    return a + (b - a) * t;
                };
                auto point = [&v](int i) { return v[static_cast<std::size_t>(i)]; };
                // Chosen by address: the line and its outline have different vertices, so each
                // needs a memory of its own.
                ClearedPolyline& cleared = poly == &points ? clearedLine : clearedOutline;
                auto expected = FindFirstObstacle(v, mask, sample);
                // Called for passing states too, since the memory is built from them. It gets a
                // vertex count and two accessors in place of the vector.
                auto found = cleared.FindFirstObstacle(static_cast<int>(v.size()), mask, point, sample);
                ++states;
                ASSERT_EQ(found.has_value(), expected.has_value()) << "trial " << trial << " point " << k;
                if (!expected) continue;
                hitNow = true;
                EXPECT_EQ(found->segment, expected->segment) << "trial " << trial << " point " << k;
                EXPECT_EQ(found->t, expected->t) << "trial " << trial << " point " << k;
            }
            // A blocked stroke ends there, as a drawn one does.
            if (!hitNow) continue;
            ++blocked;
            break;
        }
    }
    EXPECT_GT(blocked, 30) << "the walls should stop many strokes";
    EXPECT_LT(blocked, 115) << "and let some through";
    // Counts polylines tested, so a passing state of the stroke adds two.
    EXPECT_GT(states, 3000);
}

} // namespace
} // namespace game_test
