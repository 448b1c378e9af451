/*
 * Checks the triangle strip that a line bakes around its points, where each point gives a left and
 * a right vertex at even and odd indices. BakedLine runs one set of geometric checks over several
 * shapes, and the plain tests pin down exact widths, local space, winding and the shortest lines.
 * KeptStrip covers the second path: one LineStrip is carried through a series of edits and must
 * equal a fresh BakeMesh after each of them. Every test has a World in place before it creates its
 * game object.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

struct LineCase {
    const char* name;
    std::vector<Vec3> points;
};

// The direction of travel at point i, looking past repeated points.
Vec2 Travel(const std::vector<Vec3>& points, std::size_t i) {
    // Later points come first, so at a corner the direction is that of the outgoing segment. In
    // (0,0), (1,0), (1,0), (2,0) the point at i = 1 skips its twin at j = 2 and takes (1,0) from j
    // = 3.
    for (std::size_t j = i + 1; j < points.size(); ++j)
        if (Vec2(points[j]) != Vec2(points[i])) return Vec2(points[j]) - Vec2(points[i]);
    // Reached for the last point and for repeats of it, which have nothing different ahead. The
    // test happens before the decrement, so the unsigned j runs from i - 1 down to 0 and the loop
    // is not entered when i is 0.
    for (std::size_t j = i; j-- > 0;)
        if (Vec2(points[j]) != Vec2(points[i])) return Vec2(points[i]) - Vec2(points[j]);
    // All points coincide. A zero vector would make every cross product zero and decide no side,
    // so a fixed direction stands in.
    return {1, 0};
}

class BakedLine : public ::testing::TestWithParam<LineCase> {
protected:
    World world;
};

// Every pair straddles its point, even vertices on the left of travel, at half the curve's width.
TEST_P(BakedLine, GivesOnePairPerPointEvenOnTheLeftOddOnTheRight) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = GetParam().points;
    line->widthMultiplier = 0.2f;
    // With the multiplier of 0.2 the full width falls from 0.2 at the start to 0.2 × 0.5 = 0.1 at
    // the end.
    line->widthCurve.keys = {{0, 1}, {1, 0.5f}};
    LineMesh mesh = line->BakeMesh(nullptr);

    const std::size_t n = line->positions.size();
    ASSERT_EQ(mesh.vertices.size(), 2 * n);
    // Each of the n - 1 segments is two triangles of three indices, so four points give 8 vertices
    // and 18 indices. A repeated point still counts as a segment.
    ASSERT_EQ(mesh.indices.size(), 6 * (n - 1));
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = line->positions[i];
        Vec2 left = mesh.vertices[2 * i], right = mesh.vertices[2 * i + 1];
        Vec2 mid = (left + right) * 0.5f;
        EXPECT_NEAR(mid.x, p.x, 1e-4f) << "point " << i;
        EXPECT_NEAR(mid.y, p.y, 1e-4f) << "point " << i;
        Vec2 travel = Travel(line->positions, i);
        // The cross product is positive when the second vector lies counterclockwise of the first:
        // for travel (1,0) and an offset (0,0.1) it is 1 × 0.1 - 0 × 0 = 0.1. The strict
        // comparison also rejects a pair that has collapsed onto its point.
        EXPECT_GT(Vec2::Cross(travel, left - p), 0) << "even vertex " << 2 * i << " must be on the left";
        EXPECT_LT(Vec2::Cross(travel, right - p), 0) << "odd vertex " << 2 * i + 1 << " must be on the right";
        EXPECT_GE(Vec2::Distance(left, right), 0.1f - 1e-4f); // the narrowest width on the curve
    }
    for (int index : mesh.indices)
        EXPECT_LT(static_cast<std::size_t>(index), mesh.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(Shapes, BakedLine,
                         ::testing::Values(LineCase{"straight", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                                           LineCase{"rightAngle", {{0, 0}, {1, 0}, {1, 1}}},
                                           LineCase{"zigzag", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}},
                                           LineCase{"sharpReturn", {{0, 0}, {2, 0}, {0, 0.1f}}},
                                           LineCase{"repeatedPoint", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineRenderer, StraightLineFollowsTheWidthCurve) {
    World world;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // The last segment is twice as long as the others, which tells length from index: the third
    // point lies at 2/4 = 0.5 of the length but at 2/3 of the point count.
    line->positions = {{0, 0}, {1, 0}, {2, 0}, {4, 0}};
    line->widthMultiplier = 2;
    line->widthCurve.keys = {{0, 0.5f}, {0.5f, 1}, {1, 0.25f}};
    LineMesh mesh = line->BakeMesh(nullptr);
    // Each width is the multiplier times the curve. At 0.25 the curve is halfway between 0.5 and
    // 1, so 2 × 0.75 = 1.5, of which 0.75 lies on either side of the line.
    const float expected[] = {1.0f, 1.5f, 2.0f, 0.5f}; // fractions 0, 0.25, 0.5, 1 of the length
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[2 * i].y, expected[i] / 2, 1e-5f) << i;
        EXPECT_NEAR(mesh.vertices[2 * i + 1].y, -expected[i] / 2, 1e-5f) << i;
        EXPECT_NEAR(mesh.vertices[2 * i].x, line->positions[i].x, 1e-5f) << i;
    }
}

TEST(LineRenderer, BakesInTheLinesLocalSpaceForWorldPoints) {
    World world;
    GameObject* object = GameObject::Create("Stroke");
    object->GetTransform().SetPosition({5, 3, 0});
    auto* line = object->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->widthMultiplier = 0.5f;
    // Seen from the object at (5,3) these points are (0,0) and (1,0). Vertex 0 is therefore half
    // the width above the origin, and vertex 3, the right side of the second point, has x = 1.
    line->positions = {{5, 3}, {6, 3}};
    LineMesh world_points = line->BakeMesh(nullptr);
    EXPECT_NEAR(world_points.vertices[0].x, 0, 1e-5f);
    EXPECT_NEAR(world_points.vertices[0].y, 0.25f, 1e-5f);
    EXPECT_NEAR(world_points.vertices[3].x, 1, 1e-5f);

    line->useWorldSpace = false; // now the same numbers are local already
    line->positions = {{0, 0}, {1, 0}};
    LineMesh local = line->BakeMesh(nullptr);
    for (std::size_t i = 0; i < local.vertices.size(); ++i) {
        EXPECT_NEAR(local.vertices[i].x, world_points.vertices[i].x, 1e-5f);
        EXPECT_NEAR(local.vertices[i].y, world_points.vertices[i].y, 1e-5f);
    }
}

TEST(LineRenderer, OutlineFromEvenForwardAndOddBackwardEnclosesTheStrip) {
    World world;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    line->widthMultiplier = 0.2f;
    LineMesh mesh = line->BakeMesh(nullptr);
    std::vector<Vec2> outline;
    for (std::size_t k = 0; k < mesh.vertices.size(); k += 2)
        outline.push_back(mesh.vertices[k]);
    // For eight vertices k runs 8, 6, 4, 2 and picks 7, 5, 3, 1. Stopping at 2 keeps the unsigned
    // k - 1 from wrapping.
    for (std::size_t k = mesh.vertices.size(); k >= 2; k -= 2)
        outline.push_back(mesh.vertices[k - 1]);
    // The shoelace sum: half the sum of the cross products of neighbouring corners is the signed
    // area. The modulo joins the last corner to the first, without which the outline would stay
    // open.
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        area += Vec2::Cross(outline[i], outline[(i + 1) % outline.size()]);
    area *= 0.5f;
    // Left side forward and right side back runs clockwise; its size is about length × width.
    EXPECT_NEAR(-area, 3 * 0.2f, 0.05f);
}

TEST(LineRenderer, FewerThanTwoPointsBakeNoTriangles) {
    World world;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    EXPECT_TRUE(line->BakeMesh(nullptr).vertices.empty());
    // A single point still gets its pair of vertices, but without a second pair there is no
    // segment to fill, so the index list stays empty.
    line->SetPositionCount(1);
    LineMesh mesh = line->BakeMesh(nullptr);
    EXPECT_EQ(mesh.vertices.size(), 2u);
    EXPECT_TRUE(mesh.indices.empty());
}

// A line edited one step at a time: after every step the kept strip must equal a fresh bake exactly.
struct StripCase {
    const char* name;
    std::vector<std::vector<Vec3>> steps; // the line's points after each step
    std::vector<CurveKey> curve{{0, 1}};
    bool changesAtEnd = true; // every step moves or adds only points at the end (a stroke being drawn)
};

// Returns every prefix of the points, from the empty line to the whole one. Three points give four
// steps of 0, 1, 2 and 3 points, so the kept strip also passes through the lengths that have no
// triangles.
std::vector<std::vector<Vec3>> Growing(const std::vector<Vec3>& points) {
    std::vector<std::vector<Vec3>> steps;
    for (std::size_t n = 0; n <= points.size(); ++n)
        steps.emplace_back(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
    return steps;
}

class KeptStrip : public ::testing::TestWithParam<StripCase> {
protected:
    World world;
};

TEST_P(KeptStrip, MatchesAFullBakeAfterEveryStep) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->widthMultiplier = 0.3f;
    line->widthCurve.keys = GetParam().curve;
    // The strip lives outside the loop so that each bake starts from the previous step's vertices.
    // A new strip per step would test nothing but full bakes.
    LineStrip strip;
    for (std::size_t step = 0; step < GetParam().steps.size(); ++step) {
        line->positions = GetParam().steps[step];
        line->BakeStrip(strip);
        // Compared without a tolerance: a vertex that is kept must have the same floats as one
        // computed afresh.
        EXPECT_EQ(strip.vertices, line->BakeMesh(nullptr).vertices) << "after step " << step;
    }
}

TEST_P(KeptStrip, ComparedFromTheEndMatchesAFullBakeAfterEveryStep) {
    if (!GetParam().changesAtEnd) GTEST_SKIP() << "an edit inside the line";
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->widthMultiplier = 0.3f;
    line->widthCurve.keys = GetParam().curve;
    LineStrip strip;
    for (std::size_t step = 0; step < GetParam().steps.size(); ++step) {
        line->positions = GetParam().steps[step];
        // With true the strip is compared with the points from the end, which relies on edits
        // being confined to the end. That is why a case that moves a middle point is skipped
        // above.
        line->BakeStrip(strip, true);
        EXPECT_EQ(strip.vertices, line->BakeMesh(nullptr).vertices) << "after step " << step;
    }
}

// A growing line can change vertices far from its end. With a curve from 1 to 0.25, the second
// point of widthAlongTheLength is at fraction 1 while it is last, but at about 0.41 once (2,1) is
// added, so its width factor rises from 0.25 to about 0.69.
INSTANTIATE_TEST_SUITE_P(
    Edits, KeptStrip,
    ::testing::Values(
        StripCase{"growingZigzag", Growing({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {2.5f, 0.2f}, {4, 0}})},
        StripCase{"startsStillThenMoves", Growing({{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 2}})},
        StripCase{"endsStill", Growing({{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}})},
        StripCase{"lastPointMovesAndShrinks",
                  {{{0, 0}, {1, 0}, {2, 0}},
                   {{0, 0}, {1, 0}, {2, 1}},
                   {{0, 0}, {1, 0}},
                   {{0, 0}, {1, 0}, {1, -1}}}},
        StripCase{"middlePointMoves",
                  {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0.5f}, {2, 0}, {3, 0}}},
                  {{0, 1}},
                  false},
        StripCase{"widthAlongTheLength", Growing({{0, 0}, {1, 0}, {2, 1}, {3, 1}}), {{0, 1}, {1, 0.25f}}},
        StripCase{
            "flatCurveOfManyKeys", Growing({{0, 0}, {1, 0}, {2, 1}}), {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineRenderer, KeptStripFollowsTheObjectForWorldPoints) {
    World world;
    GameObject* object = GameObject::Create("Stroke");
    auto* line = object->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->positions = {{0, 0}, {1, 0}, {2, 1}};
    LineStrip strip;
    line->BakeStrip(strip);
    // The points stay the same, but their place relative to the object changes, so a strip that
    // compared points alone would keep stale vertices. The width change further down has the same
    // effect.
    object->GetTransform().SetPosition({5, 3, 0});
    line->BakeStrip(strip);
    EXPECT_EQ(strip.vertices, line->BakeMesh(nullptr).vertices);
    line->widthMultiplier = 0.5f;
    line->BakeStrip(strip);
    EXPECT_EQ(strip.vertices, line->BakeMesh(nullptr).vertices);
}

} // namespace
