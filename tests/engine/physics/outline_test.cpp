/*
 * Checks that outlines of many forms are cut into convex pieces, or refused, and that colliders
 * built from them behave as solid shapes. The first tests call DecomposeOutline directly and judge
 * its pieces with the geometry helpers below; the later ones go through PolygonCollider2D and
 * EdgeCollider2D in a running world. Pieces are expected to be convex and counter-clockwise, which
 * Contains relies on, so ExpectValidPieces runs before it. Some tests switch the log's echo off
 * and must switch it on again at their end, since the setting outlives them.
 */
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/register.h"

#include "physics_fixture.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace engine;
using namespace engine::physics;
using physics::ConvexPiece;
using physics::OutlineKind;
using test::PhysicsTest;

namespace {

// Signed area by the shoelace sum: positive for counter-clockwise points, negative for clockwise
// ones, 0 for an empty list. The unit square gives cross products 0, 1, 1, 0, so 2 / 2 = 1. The
// sum runs in double so that long outlines lose little to rounding.
float Area(std::span<const Vec2> p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return static_cast<float>(a / 2);
}

// Walks the corners a, b, c of each piece and asks for a strict left turn, so three points in a
// row on one line fail as well. An empty list passes; callers that need pieces check for that
// themselves. The ASSERTs guard the indexing, but they leave only this function, and the calling
// test goes on.
void ExpectValidPieces(const std::vector<ConvexPiece>& pieces) {
    for (const ConvexPiece& piece : pieces) {
        ASSERT_GE(piece.count, 3);
        ASSERT_LE(piece.count, physics::kMaxPieceVertices);
        for (int i = 0; i < piece.count; ++i) {
            const Vec2 a = piece.points[static_cast<std::size_t>(i)];
            const Vec2 b = piece.points[static_cast<std::size_t>((i + 1) % piece.count)];
            const Vec2 c = piece.points[static_cast<std::size_t>((i + 2) % piece.count)];
            EXPECT_GT(Vec2::Cross(b - a, c - b), 0) << "convex and counter-clockwise";
        }
    }
}

// Gives 2 * tips points, counter-clockwise, with even ones on the outer radius and odd ones on the
// inner. Star(7, 3, 1) has 14 points; point 1 lies at radius 1 and angle pi / 7, a reflex corner.
std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 2 * tips; ++i) {
        const float r = i % 2 ? inner : outer,
                    a = Mathf::PI * static_cast<float>(i) / static_cast<float>(tips);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// Points 0.1 apart in x on a sine that advances 0.3 rad a point. Wave(100) covers 29.7 rad,
// between four and five full waves.
std::vector<Vec2> Wave(int n) {
    std::vector<Vec2> line;
    for (int i = 0; i < n; ++i)
        line.push_back({i * 0.1f, std::sin(static_cast<float>(i) * 0.3f)});
    return line;
}

// A stroke along the x axis with a full loop in the middle: its band crosses itself at the loop's foot.
std::vector<Vec2> LoopLine(float length, float radius, int loopPoints) {
    std::vector<Vec2> line;
    // Steps of 0.25 are exact in float, so with a whole length x reaches 0 exactly and the loop
    // stops before it. The origin comes from the circle below, and the right arm starts at 0.25,
    // so the axis points do not repeat it.
    for (float x = -length; x < 0; x += 0.25f)
        line.push_back({x, 0});
    // Includes the last index, so the circle ends where it began, at the origin up to rounding.
    // Its centre is at (0, radius) and its top at twice the radius. LoopLine(2, 1, 24) gives 8 +
    // 25 + 8 = 41 points.
    for (int i = 0; i <= loopPoints; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(loopPoints);
        line.push_back({radius * std::sin(a), radius * (1 - std::cos(a))});
    }
    for (float x = 0.25f; x <= length; x += 0.25f)
        line.push_back({x, 0});
    return line;
}

struct OutlineCase {
    const char* name;
    std::vector<Vec2> path;
    OutlineKind kind;
};

TEST(Outline, ConcaveAndSelfCrossingPathsBecomeValidConvexPieces) {
    const OutlineCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, OutlineKind::Simple},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, OutlineKind::Simple},
        {"U", {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, OutlineKind::Simple},
        {"star", Star(7, 3, 1), OutlineKind::Simple},
        {"200-point wave stroke", support::StrokeOutline(Wave(100), 0.1f), OutlineKind::Simple},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, OutlineKind::SelfCrossing},
        {"looping stroke", support::StrokeOutline(LoopLine(2, 1, 24), 0.15f), OutlineKind::SelfCrossing},
        {"odd self-crossing", {{0, 0}, {3, 3}, {3, 0}, {0, 3}, {-1, 1.5f}}, OutlineKind::SelfCrossing},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConvexPiece> pieces;
        const auto result = physics::DecomposeOutline(c.path, {}, pieces);
        EXPECT_EQ(result.kind, c.kind);
        // Needed because ExpectValidPieces accepts an empty list; a failure here ends the test for
        // the remaining cases too.
        ASSERT_FALSE(pieces.empty());
        ExpectValidPieces(pieces);
        // The area check suits simple outlines only. The signed area of a crossing path cancels:
        // the two halves of the bow tie add up to 0.
        if (c.kind == OutlineKind::Simple) {
            float sum = 0;
            for (const ConvexPiece& p : pieces)
                sum += Area(p.Points());
            // The absolute value lets the clockwise square, whose signed area is -1, be compared
            // with its counter-clockwise pieces. For the U the sum must be 12 - 4 = 8; overlaps
            // would raise it and gaps would lower it.
            EXPECT_NEAR(sum, std::fabs(Area(c.path)), 1e-3f * std::fabs(Area(c.path))) << "an exact cover";
            // A simple polygon of n points splits into n - 2 triangles, and joining triangles only
            // lowers the count. The U with its 8 points may give at most 6 pieces.
            EXPECT_LE(pieces.size(), c.path.size() - 2);
        }
    }
}

// The point is inside if it lies to the right of no edge, which holds only for convex,
// counter-clockwise pieces. Points on an edge count as inside. For the edge (0, 0) to (1, 0) and
// the point (0.5, -0.1) the cross product is -0.1, so the answer is false.
bool Contains(const ConvexPiece& piece, Vec2 point) {
    for (int i = 0; i < piece.count; ++i)
        if (Vec2::Cross(piece.points[static_cast<std::size_t>((i + 1) % piece.count)] -
                            piece.points[static_cast<std::size_t>(i)],
                        point - piece.points[static_cast<std::size_t>(i)]) < 0)
            return false;
    return true;
}

struct FoldedStroke {
    const char* name;
    std::vector<Vec2> outline;
    std::vector<Vec2> opening; // points under the bend, outside the stroke
    std::vector<Vec2> stroke;  // points on the stroke's centre line
};

// The two probe lists are judged differently: an opening point must lie outside every piece, while
// a stroke point needs just one piece that holds it. Filling the bend with a hull would pass the
// second check and fail the first.
TEST(Outline, AStrokeFoldedAtASharpBendIsCoveredAlongItsBandNotAcrossItsOpening) {
    const FoldedStroke cases[] = {
        // A tent as the simplifier leaves it: two points at the outer corner, three folded over each
        // other at the inner one, eleven in all, so its sides cannot pair point by point.
        {"simplified tent",
         {{-0.0881f, 0.1073f},
          {0.1240f, 0.3545f},
          {1.2637f, 1.8084f},
          {1.4462f, 1.6531f},
          {2.6414f, 0.1419f},
          {2.4523f, -0.0059f},
          {1.2820f, 1.4777f},
          {1.2987f, 1.4635f},
          {1.3299f, 1.5033f},
          {0.3109f, 0.2039f},
          {0.0881f, -0.0557f}},
         {{1.3f, 0.6f}, {1.3f, 1.1f}, {0.8f, 0.2f}, {1.8f, 0.2f}},
         {{0.09f, 0.14f}, {0.7f, 0.95f}, {1.3f, 1.65f}, {1.95f, 0.85f}, {2.45f, 0.19f}}},
        // A rounded roof whose inner side doubles back in a spike of tiny edges: the spike turns like an
        // end cap, but it is no cap.
        {"roof with a spike",
         {{-0.0747f, 0.1493f}, {0.1262f, 0.3551f}, {1.0281f, 1.4922f}, {1.0636f, 1.5861f}, {1.0649f, 1.8010f},
          {1.3697f, 1.9991f},  {1.5023f, 2.1131f}, {1.8067f, 2.4754f}, {2.0071f, 2.4005f}, {2.0793f, 2.3554f},
          {2.3953f, 1.9674f},  {2.5414f, 1.9617f}, {2.6795f, 1.7916f}, {2.8015f, 1.5388f}, {2.8299f, 1.4433f},
          {2.8971f, 1.3408f},  {3.8290f, 0.1567f}, {3.6408f, 0.0078f}, {2.6986f, 1.2057f}, {2.6099f, 1.3412f},
          {2.5770f, 1.4518f},  {2.4755f, 1.6621f}, {2.4239f, 1.7257f}, {2.4376f, 1.7252f}, {2.3139f, 1.7252f},
          {2.2242f, 1.7970f},  {1.9207f, 2.1715f}, {1.8860f, 2.1895f}, {1.6633f, 1.9349f}, {1.5109f, 1.8040f},
          {1.3024f, 1.6742f},  {1.3063f, 1.5494f}, {1.2395f, 1.3727f}, {0.3106f, 0.2014f}, {0.1522f, 0.0230f},
          {0.0747f, -0.0386f}},
         {{1.9f, 1.0f}, {1.2f, 0.5f}, {2.6f, 0.5f}},
         {{0.22f, 0.28f}, {1.85f, 2.33f}, {2.8f, 1.27f}, {3.64f, 0.2f}}},
    };
    for (const FoldedStroke& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConvexPiece> pieces;
        ASSERT_EQ(physics::DecomposeOutline(c.outline, {}, pieces).kind, OutlineKind::SelfCrossing);
        ExpectValidPieces(pieces);
        float area = 0;
        for (const ConvexPiece& p : pieces) {
            area += Area(p.Points());
            for (Vec2 inside : c.opening)
                EXPECT_FALSE(Contains(p, inside))
                    << "the opening at (" << inside.x << ", " << inside.y << ")";
        }
        for (Vec2 on : c.stroke)
            EXPECT_TRUE(std::ranges::any_of(pieces, [&](const ConvexPiece& p) { return Contains(p, on); }))
                << "the stroke at (" << on.x << ", " << on.y << ")";
        // The pieces of a folded band may overlap, and the sum counts an overlap twice, so this is
        // an upper bound with 30% to spare and not the exact cover asked of simple outlines.
        EXPECT_LT(area, 1.3f * std::fabs(Area(c.outline))) << "about the band's own area";
    }
}

// The paths fail for different reasons: too few points, points that coincide, no area, a sliver
// (there and back encloses about 0.0001), a tiny size, or values that are not finite. NaN makes
// ordered comparisons false, so a size threshold alone could let it through.
TEST(Outline, DegeneratePathsGiveNoPieces) {
    const float nan = std::nanf("");
    const OutlineCase cases[] = {
        {"empty", {}, OutlineKind::Degenerate},
        {"two points", {{0, 0}, {1, 0}}, OutlineKind::Degenerate},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, OutlineKind::Degenerate},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, OutlineKind::Degenerate},
        {"there and back", {{0, 0}, {1, 1}, {2, 2}, {1, 1.0001f}}, OutlineKind::Degenerate},
        {"tiny", {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}, OutlineKind::Degenerate},
        {"NaN", {{0, 0}, {1, 0}, {nan, 1}}, OutlineKind::Degenerate},
        {"infinite", {{0, 0}, {1, 0}, {0, INFINITY}}, OutlineKind::Degenerate},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ConvexPiece> pieces;
        const auto result = physics::DecomposeOutline(c.path, {}, pieces);
        EXPECT_EQ(result.kind, OutlineKind::Degenerate);
        EXPECT_STRNE(result.problem, "");
        EXPECT_TRUE(pieces.empty());
    }
}

using Strokes = PhysicsTest;

// The warning belongs to the change from good to degenerate: two bad paths in a row give one, the
// good triangle between them arms it again, and the NaN path gives the second. The counts start
// from zero because SetUp clears the log. Use EXPECT and not ASSERT here, since an early return
// would leave the echo off for later tests.
TEST_F(Strokes, ADegeneratePathLeavesTheColliderWithoutShapeAndWarnsOnce) {
    Log::SetEcho(false);
    auto* poly = Object("Stroke", {0, 0})->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, std::vector<Vec2>{{0, 0}, {1, 0}});
    EXPECT_EQ(poly->ShapeCount(), 0);
    poly->SetPath(0, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(poly->ShapeCount(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << "one warning while the path stays degenerate";
    poly->SetPath(0, std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(poly->ShapeCount(), 1);
    poly->SetPath(0, std::vector<Vec2>{{0, 0}, {std::nanf(""), 0}, {1, 1}});
    EXPECT_EQ(poly->ShapeCount(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
    EXPECT_NE(Log::Tail(1).front().find("'Stroke'"), std::string::npos) << Log::Tail(1).front();
    // Added after the last count, so a warning from the edge cannot disturb the numbers above.
    auto* edge = poly->GetGameObject()->AddComponent<EdgeCollider2D>();
    edge->SetPoints(std::vector<Vec2>{{0, 0}, {0.001f, 0}});
    EXPECT_EQ(edge->ShapeCount(), 0);
    Log::SetEcho(true);
}

TEST_F(Strokes, ASelfCrossingStrokeIsASolidBodyOthersRestOn) {
    Ground({0, -3}, {30, 1});
    // A stroke that loops over itself, drawn as a trigger every frame and then released as a body.
    const std::vector<Vec2> full = LoopLine(3, 1, 24);
    std::vector<Vec2> line;
    GameObject* stroke = Object("Stroke", {0, 0});
    auto* rb = stroke->AddComponent<Rigidbody2D>();
    // Holds the body in place while its shape is being replaced; otherwise it would fall during
    // the frames of the drawing.
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    auto* poly = stroke->AddComponent<PolygonCollider2D>();
    poly->SetIsTrigger(true);
    for (Vec2 p : full) {
        line.push_back(p);
        // An outline needs two points. Each call replaces path 0 as a whole, so the collider is
        // rebuilt 48 times while the world runs.
        if (line.size() >= 2) poly->SetPath(0, support::StrokeOutline(line, 0.12f));
        world.Frame();
    }
    std::vector<physics::ConvexPiece> pieces;
    // Makes sure the finished outline really crosses itself; with a simple one the rest of the
    // test would pass without showing anything about crossings.
    EXPECT_EQ(physics::DecomposeOutline(poly->GetPath(0), {}, pieces).kind, OutlineKind::SelfCrossing);
    EXPECT_NEAR(Pos(rb).y, 0, 1e-3f) << "held still while drawn";
    rb->SetConstraints(RigidbodyConstraints2D::None);
    poly->SetIsTrigger(false);
    Steps(150);
    // This is the height of the body's origin, a point on the stroke's axis. The ground's top is
    // at -2.5, so -2.6 allows 0.1 of slack below it.
    const float strokeTop = Pos(rb).y;
    EXPECT_LT(strokeTop, -0.5f) << "the stroke fell onto the ground";
    EXPECT_GT(strokeTop, -2.6f) << "and rests on it";
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
    // A crate dropped on the stroke comes to rest above the ground.
    Vec2 top{0, 0};
    // The ray goes down at x = -2, clear of the loop, which spans -1 to 1. It also reaches the
    // ground, so hits are filtered by collider.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll({-2, 10}, {0, -1}, 20))
        if (hit.collider == poly) top = hit.point;
    // The start value stands for no hit. A real one has x = -2 and cannot be mistaken for it.
    ASSERT_NE(top, Vec2{}) << "a ray finds the stroke's top";
    Rigidbody2D* crate = Crate("Crate", {top.x, top.y + 2}, {0.4f, 0.4f});
    Steps(150);
    // The crate's half height is 0.2. Had it fallen through to the ground, it would rest at about
    // -2.3.
    EXPECT_NEAR(Pos(crate).y, top.y + 0.2f, 0.05f) << "resting on the stroke, not on the ground";
    EXPECT_LT(crate->Velocity().Magnitude(), 0.5f);
}

// Feeds 4000 generated paths through the decomposition and through both colliders. The main result
// is that the run reaches its end; the pieces are checked on the way. The fixed seed repeats the
// same paths on every run with the same standard library, so a failing iteration can be found
// again.
TEST_F(Strokes, ThousandsOfRandomPathsNeverAbort) {
    Log::SetEcho(false);
    Ground({0, -6}, {40, 1});
    auto* rb = Object("Fuzz", {0, 0})->AddComponent<Rigidbody2D>();
    auto* poly = rb->GetGameObject()->AddComponent<PolygonCollider2D>();
    auto* edge = Object("Edge", {0, 3})->AddComponent<EdgeCollider2D>();
    std::mt19937 gen(1234);
    std::uniform_real_distribution<float> coord(-3, 3), tiny(-0.004f, 0.004f);
    // Sizes from 0 include paths too short for any shape. Kinds 5 to 9 have no case of their own,
    // so about half the paths are plain random points, mostly self-crossing.
    std::uniform_int_distribution<int> count(0, 40), kind(0, 9);
    std::vector<ConvexPiece> pieces;
    for (int iteration = 0; iteration < 4000; ++iteration) {
        std::vector<Vec2> path(static_cast<std::size_t>(count(gen)));
        const int k = kind(gen);
        for (std::size_t i = 0; i < path.size(); ++i) {
            switch (k) {
            case 0: // clustered within the weld distance
                path[i] = {tiny(gen), tiny(gen)};
                break;
            case 1: // on a line
                path[i] = {coord(gen), 0.5f};
                break;
            case 2: // repeated points
                // Every third point is new and the next two copy it: points 4 and 5 both take
                // point 3. Only earlier indices are read, so the source is already filled.
                path[i] = i % 3 ? path[i - i % 3] : Vec2{coord(gen), coord(gen)};
                break;
            case 3: // a NaN somewhere
                // The NaN goes to the middle index, so a path of 5 points has it at index 2,
                // between ordinary ones.
                path[i] = i == path.size() / 2 ? Vec2{std::nanf(""), 1} : Vec2{coord(gen), coord(gen)};
                break;
            case 4: // huge coordinates
                // x reaches 3e7, where neighbouring floats are 2 apart, while y stays within 3.
                // Points that differ in the random number can thus share an x after rounding.
                path[i] = {coord(gen) * 1e7f, coord(gen)};
                break;
            default:
                path[i] = {coord(gen), coord(gen)};
            }
        }
        pieces.clear();
        physics::DecomposeOutline(path, {}, pieces);
        ExpectValidPieces(pieces);
        poly->SetPath(0, path);
        edge->SetPoints(path);
        // Every seventh round mirrors the shape and squeezes its width to a hundredth, so 6 units
        // become 0.06. Points that were well apart can then nearly coincide.
        poly->GetTransform().SetLocalScale({iteration % 7 == 0 ? -0.01f : 1.0f, 1, 1});
        if (iteration % 10 == 0) physics.Step(0.02f);
        // Runs in every round, not just in those with a step, so each path reaches the world with
        // its scale before the next one replaces it.
        Physics2D::SyncTransforms();
        // Stops at the first bad path instead of repeating messages for thousands more.
        // ExpectValidPieces cannot end this loop itself; breaking, and not returning, still
        // restores the echo.
        if (HasFailure()) break;
    }
    Log::SetEcho(true);
}

TEST_F(Strokes, ComponentsReadTheirFieldsFromDocuments) {
    // Comes before InstantiateDocument, which has to turn the type names in the document into
    // components.
    physics::RegisterComponents();
    const Json doc = Json::parse(R"({"name": "Stroke", "components": [
        {"type": "Rigidbody2D", "bodyType": 1, "mass": 2.5, "gravityScale": 0.5, "drag": 0.1,
         "angularDrag": 0.2, "constraints": 4},
        {"type": "PolygonCollider2D", "isTrigger": true, "offset": [1, 0],
         "paths": [[[0, 0], [1, 0], [1, 1]], [[3, 0], [4, 0], [4, 1]]]},
        {"type": "CircleCollider2D", "radius": 0.25, "friction": 0.1},
        {"type": "TargetJoint2D", "maxForce": 50, "frequency": 3, "anchor": [0.5, 0]}]})");
    GameObject* go = InstantiateDocument(doc, "stroke.json");
    ASSERT_NE(go, nullptr);
    auto* rb = go->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(rb->GravityScale(), 0.5f);
    // The document stores enums as numbers: bodyType 1 is Kinematic and constraints 4 is
    // FreezeRotation. Renumbering either enum would change what stored documents mean.
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints2D::FreezeRotation);
    auto* poly = go->GetComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly->IsTrigger());
    EXPECT_EQ(poly->PathCount(), 2);
    EXPECT_EQ(poly->ShapeCount(), 2);
    // Path 1 spans x from 3 to 4, and the offset of 1 moves it to 4 to 5. The probe at 4.9 would
    // miss without the offset.
    EXPECT_TRUE(poly->OverlapPoint({4.9f, 0.5f})) << "the offset moved path 1";
    EXPECT_FLOAT_EQ(go->GetComponent<CircleCollider2D>()->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(go->GetComponent<TargetJoint2D>()->MaxForce(), 50);
    // Includes the box and edge colliders, which the document above does not use.
    for (const char* name : {"Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "PolygonCollider2D",
                             "EdgeCollider2D", "TargetJoint2D"})
        EXPECT_NE(Registry::Find(name), nullptr) << name;
}

} // namespace
