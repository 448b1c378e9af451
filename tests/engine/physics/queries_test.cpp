/*
 * Checks what point, ray, circle and box queries find, in which order, and how layers and triggers
 * filter them. Tests place shapes at known coordinates, so the expected hits follow from plain
 * distances. Point and circle queries build waiting shapes themselves, while box queries read the
 * world as the last step or SyncTransforms left it, so a test must call one of these before it
 * expects boxes to find new colliders. The last two tests make their own World instead of using
 * the fixture: one installs physics late, the other reads the layer matrix from settings.
 */
#include "engine/core/layers.h"
#include "physics_fixture.h"
#include "tests/support/asset_root.h"

#include <limits>

using namespace engine;
using namespace engine::physics;
using test::PhysicsTest;

namespace {

using Queries = PhysicsTest;

// A "U": a 4 x 3 block with a 2 x 2 notch cut from the top middle.
const std::vector<Vec2> kU{{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST_F(Queries, PointQueriesInsideAndOutsideAConcavePolygon) {
    // Stands at x = 10 and not at the origin, so a query that ignored the transform would fail.
    // The probes are in the U's own coordinates and are shifted by 10 below.
    GameObject* go = Object("U", {10, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, kU);
    struct Probe {
        Vec2 p;
        bool inside;
    };
    const Probe probes[] = {{{0.5f, 2.5f}, true}, {{3.5f, 2.5f}, true}, {{2, 0.5f}, true},
                            {{2, 2}, false},      {{2, 2.9f}, false},   {{1.5f, 1.5f}, false},
                            {{-0.1f, 1}, false},  {{4.1f, 1}, false},   {{0.9f, 2.9f}, true}};
    const std::uint32_t mask = LayerMask::GetMask({"Default"});
    for (const Probe& probe : probes) {
        const Vec2 p{10 + probe.p.x, probe.p.y};
        SCOPED_TRACE(testing::Message() << "(" << probe.p.x << ", " << probe.p.y << ")");
        // A ray with no direction acts as a point query: it hits just what contains its origin,
        // and the hit point is that origin.
        RaycastHit2D hit = Physics2D::Raycast(p, {0, 0}, 100, mask);
        EXPECT_EQ(static_cast<bool>(hit), probe.inside);
        EXPECT_EQ(Physics2D::OverlapPoint(p) == poly, probe.inside);
        if (hit) {
            EXPECT_EQ(hit.point, p);
        }
    }
    // The point is (2, 0.5) in the U, inside its base, so the inverted mask is the only reason for
    // a miss.
    EXPECT_FALSE(Physics2D::Raycast({12, 0.5f}, {0, 0}, 100, ~mask)) << "the layer mask filters";
}

TEST_F(Queries, RaycastAllReturnsHitsInOrderOfDistance) {
    // Created in the order 8, 2, 5, so neither creation order nor its reverse can pass for sorted
    // hits.
    for (float x : {8.0f, 2.0f, 5.0f})
        Ground({x, 0}, {1, 1}, "Box" + std::to_string(static_cast<int>(x)));
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    const float faces[] = {1.5f, 4.5f, 7.5f};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].point.x, faces[i], 1e-4f);
        EXPECT_NEAR(hits[i].distance, faces[i], 1e-4f);
        // The fraction is relative to the maximum distance: the first face gives 1.5 / 20 = 0.075.
        EXPECT_NEAR(hits[i].fraction, faces[i] / 20, 1e-5f);
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-5f);
    }
    // A length of 6 reaches the faces at 1.5 and 4.5 but not the one at 7.5.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 6).size(), 2u) << "the maximum distance cuts the ray";
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {3, 0}).collider->GetGameObject()->Name(), "Box2");

    // The origin is now the centre of Box2. The box around the start must still be listed, first
    // and with distance 0.
    hits = Physics2D::RaycastAll({2, 0}, {1, 0}, 20);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].distance, 0) << "a ray that starts inside a collider hits it at once";
    EXPECT_EQ(hits[0].collider->GetGameObject()->Name(), "Box2");
}

TEST_F(Queries, OneHitPerColliderEvenWhenItIsMadeOfManyPieces) {
    // A comb: a concave outline that decomposes into many convex pieces.
    std::vector<Vec2> comb{{0, 0}, {10, 0}};
    // Adds 11 tips at y = 2 with 10 notches down to y = 1 between them, from right to left so that
    // the outline runs counter-clockwise. With the two base corners that makes 23 points.
    for (int i = 10; i >= 0; --i) {
        comb.push_back({static_cast<float>(i), 2});
        if (i > 0) comb.push_back({i - 0.5f, 1});
    }
    auto* poly = Object("Comb", {0, 0})->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, comb);
    // With a single piece the counts below would hold trivially.
    ASSERT_GT(poly->ShapeCount(), 1);
    // y = 0.5 lies below the notches, so the ray runs through the whole solid base and across
    // several pieces, yet it reports the collider once.
    EXPECT_EQ(Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 20).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0.5f}, 3).size(), 1u);
}

TEST_F(Queries, OverlapCircleAllFindsWhatTouchesTheCircle) {
    Ball("Near", {1, 0}, 0.5f, RigidbodyType2D::Static);
    // Its lowest point is at 2.4 - 0.5 = 1.9, just inside the radius of 2, though its centre is
    // outside. Far begins at 3.5.
    Ball("Edge", {0, 2.4f}, 0.5f, RigidbodyType2D::Kinematic);
    Ball("Far", {4, 0}, 0.5f);
    auto* trigger = Ground({-1.5f, 0}, {1, 1}, "Trigger");
    trigger->SetIsTrigger(true);
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 2))
        names.push_back(c->GetGameObject()->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Edge", "Near", "Trigger"}));
    // With triggers left out, Near and Edge remain.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 0.1f)->GetGameObject()->Name(), "Far");
    EXPECT_EQ(Physics2D::OverlapCircle({10, 0}, 1), nullptr);
}

// A 2 x 1 box at the origin, straight and turned a quarter: what overlaps the box itself, not its bounds.
TEST_F(Queries, OverlapBoxAllTestsTheTurnedBoxNotItsBounds) {
    Ball("Inside", {0.5f, 0}, 0.25f, RigidbodyType2D::Static);
    // The box's corner is (1, 0.5), about 0.42 from this centre. A radius of 0.5 reaches it;
    // PastCorner mirrors the place with 0.35 and does not.
    Ball("Corner", {1.3f, 0.8f}, 0.5f, RigidbodyType2D::Kinematic);
    Ball("PastCorner", {-1.3f, -0.8f}, 0.35f); // its bounds meet the box's, the circle does not
    Ball("Above", {0, 0.9f}, 0.2f);
    auto* trigger = Ground({-0.9f, 0.3f}, {0.2f, 0.2f}, "Trigger");
    trigger->SetIsTrigger(true);
    Physics2D::SyncTransforms(); // the box queries see shapes once they are built
    // Sorts the names, so the comparisons below check which colliders are found and not their
    // order.
    auto names = [](const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found)
            out.push_back(c->GetGameObject()->Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({0, 0}, {2, 1})),
              (std::vector<std::string>{"Corner", "Inside", "Trigger"}));
    // Turned by 90 degrees the box reaches 0.5 in x and 1 in y. Above, whose underside is at 0.7,
    // now overlaps, while Corner and Trigger lie beyond the sides.
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({0, 0}, {2, 1}, 90)),
              (std::vector<std::string>{"Above", "Inside"}));
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 1}, 0, ~LayerMask::GetMask({"Default"})).size(), 0u);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(Physics2D::OverlapBoxAll({0, 0}, {2, 1})),
              (std::vector<std::string>{"Corner", "Inside"}));
    EXPECT_EQ(Physics2D::OverlapBox({0, 0.9f}, {0.1f, 0.1f})->GetGameObject()->Name(), "Above");
    EXPECT_EQ(Physics2D::OverlapBox({5, 5}, {1, 1}), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {-1, 1}), nullptr) << "a negative size finds nothing";
    // A skip leaves its colliders out, whether or not they overlap, and keeps the others' order.
    const std::vector<Collider2D*> all = Physics2D::OverlapBoxAll({0, 0}, {2, 2});
    ASSERT_GE(all.size(), 3u);
    std::vector<Collider2D*> asked;
    const std::vector<Collider2D*> rest =
        Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, Physics2D::AllLayers, [&](const Collider2D& c) {
            // The address is kept to count the calls; the collider itself is not changed.
            asked.push_back(const_cast<Collider2D*>(&c));
            return &c == all.front();
        });
    EXPECT_EQ(rest, std::vector<Collider2D*>(all.begin() + 1, all.end()));
    // The skip may also be asked about colliders that turn out not to overlap, so the number of
    // calls can exceed the number of hits.
    EXPECT_GE(asked.size(), all.size()) << "every candidate is offered to the skip";
}

// Many boxes in one walk give each box exactly the list (order included) its own query gives, with and
// without a skip, for turned, overlapping, far and invalid boxes over scattered shapes and a concave one.
TEST_F(Queries, OverlapBoxesAllGivesEachBoxWhatItsOwnQueryGives) {
    for (int i = 0; i < 24; ++i) {
        // The multipliers scatter the shapes over 11 columns and 9 rows without using a place
        // twice. For i = 1 the place is (7 * 0.6 - 3, 5 * 0.5 - 2) = (1.2, 0.5).
        const float x = static_cast<float>((i * 7) % 11) * 0.6f - 3,
                    y = static_cast<float>((i * 5) % 9) * 0.5f - 2;
        if (i % 3 == 0)
            Ground({x, y}, {0.4f + 0.1f * static_cast<float>(i % 4), 0.3f}, "Box" + std::to_string(i));
        else
            Ball("Ball" + std::to_string(i), {x, y}, 0.15f + 0.05f * static_cast<float>(i % 5),
                 i % 2 ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic);
    }
    Object("U", {-1, -1})->AddComponent<PolygonCollider2D>()->SetPath(0, kU);
    Ground({0.5f, 0.5f}, {0.3f, 0.3f}, "Trigger")->SetIsTrigger(true);
    Physics2D::SyncTransforms();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The far box, the one with a negative size and the one with a NaN centre must still get a
    // list each, since results are matched to boxes by index.
    const std::vector<Physics2D::OverlapBoxDef> boxes{
        {{0, 0}, {2, 1}, 0},       {{0, 0}, {2, 1}, 90},      {{0.5f, -0.5f}, {1, 3}, 30},
        {{1, 1}, {0.5f, 0.5f}, 0}, {{40, 40}, {1, 1}, 0},     {{0, 0}, {-1, 1}, 0},
        {{nan, 0}, {1, 1}, 0},     {{-2, 1}, {3, 0.2f}, -45}, {{0, 0}, {8, 6}, 10}};
    // Drops balls whose name has an even length, which here means two digits: Ball10 goes and
    // Ball1 stays. Some balls are thus skipped and others kept.
    const std::function<bool(const Collider2D&)> skipBalls = [](const Collider2D& c) {
        return c.GetGameObject()->Name().rfind("Ball", 0) == 0 && c.GetGameObject()->Name().size() % 2 == 0;
    };
    for (const auto* skip :
         {static_cast<const std::function<bool(const Collider2D&)>*>(nullptr), &skipBalls}) {
        const std::function<bool(const Collider2D&)> none;
        // An empty function means no skip. Both branches are const objects of the same type, so
        // this binds to one of them without a copy.
        const auto& chosen = skip ? *skip : none;
        const auto lists = Physics2D::OverlapBoxesAll(boxes, Physics2D::AllLayers, chosen);
        ASSERT_EQ(lists.size(), boxes.size());
        std::size_t found = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto one = Physics2D::OverlapBoxAll(boxes[i].center, boxes[i].size, boxes[i].angle,
                                                      Physics2D::AllLayers, chosen);
            // Compares the pointers in sequence, so a list with the same colliders in another
            // order fails.
            EXPECT_EQ(lists[i], one) << "box " << i << (skip ? " with the skip" : "");
            found += one.size();
        }
        // Keeps the comparison from passing on lists that are all empty.
        EXPECT_GT(found, 20u) << "the boxes meet many shapes";
    }
    EXPECT_TRUE(Physics2D::OverlapBoxesAll({}, Physics2D::AllLayers, {}).empty());
}

// The query box is no body: what it overlaps hears no callback, and the bodies move as without it. It
// reads the world as the last step left it: a collider made since waits for the step, as contacts do.
TEST_F(Queries, AnOverlapBoxLeavesTheSimulationAlone) {
    Rigidbody2D* ball = Ball("Ball", {0, 3});
    auto* log = ball->GetGameObject()->AddComponent<test::ContactLog>();
    // The twin falls from the same height with no query around it, which makes it the reference
    // for the exact comparison at the end.
    Rigidbody2D* twin = Ball("Twin", {10, 3});
    // Must come before the circle query, which builds the waiting shapes and would let the box
    // find the ball.
    EXPECT_TRUE(Physics2D::OverlapBoxAll(Pos(ball), {2, 2}).empty()) << "not built before the first step";
    EXPECT_EQ(Physics2D::OverlapCircleAll(Pos(ball), 1).size(), 1u) << "the other queries build first";
    for (int i = 0; i < 30; ++i) {
        // There is no ground, so both balls keep falling, and a callback in the log could come
        // only from the query box.
        Steps(1);
        EXPECT_EQ(Physics2D::OverlapBoxAll(Pos(ball), {2, 2}).size(), 1u);
    }
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(Pos(ball).y, Pos(twin).y);
}

TEST_F(Queries, TheLayerMatrixStopsContactsBetweenLayers) {
    const int bee = LayerMask::NameToLayer("Bee");
    ASSERT_GE(bee, 0);
    // Ignoring a layer against itself clears the bee bit in bee's own mask. The ground is on
    // another layer and still holds both balls.
    Physics2D::IgnoreLayerCollision(bee, bee);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(bee, bee));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(bee) & (1u << bee), 0u);
    Ground({0, 0}, {10, 1});
    Rigidbody2D* low = Ball("Low", {0, 1});
    Rigidbody2D* high = Ball("High", {0, 2.5f});
    low->GetGameObject()->SetLayer(bee);
    high->GetGameObject()->SetLayer(bee);
    Steps(60);
    // Both rest on the ground at y = 1, in the same place.
    EXPECT_NEAR(Pos(high).y, Pos(low).y, 0.05f) << "two bees pass through each other";
    Physics2D::IgnoreLayerCollision(bee, bee, false);
    high->GetTransform().SetPosition({0, 3});
    // Two changes are made here: the pair is allowed again, and High leaves the bee layer. Stacked
    // balls of radius 0.5 have centres 1 apart, so 0.95 allows a little overlap.
    high->GetGameObject()->SetLayer(0);
    Steps(60);
    EXPECT_GT(Pos(high).y - Pos(low).y, 0.95f) << "after a layer change they stack";
}

// The components exist before any physics system, so their setters have to keep values until one
// is installed. The body is also added after its collider, and the two must still find each other.
TEST(NoPhysics, QueriesFindNothingAndComponentsJoinASystemInstalledLater) {
    World world;
    auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
    auto* rb = box->GetGameObject()->AddComponent<Rigidbody2D>();
    rb->SetVelocity({0, 2});
    rb->SetGravityScale(0);
    EXPECT_EQ(physics::PhysicsSystem::Current(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(box->ShapeCount(), 0);
    auto physics = physics::Install(world);
    EXPECT_EQ(physics::PhysicsSystem::Current(), physics.get());
    // No frame has run since Install, so the query itself must bring in the collider that was
    // waiting.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    world.Frames(30); // 25 steps at the kept velocity
    // 25 steps of 0.02 s are 0.5 s, which at the stored speed of 2 gives 1.0. A velocity lost
    // during the installation would leave the box at 0.
    EXPECT_NEAR(rb->GetTransform().Position().y, 1.0f, 1e-3f);
}

} // namespace

namespace {

TEST(LayerMatrix, IsReadFromTheLayerSettings) {
    {
        // Bound to the inner block, so the temporary settings are gone before the last Reload
        // reads the layers again.
        support::AssetRoot assets{support::AssetRoot::Behind::Nothing};
        // The position in the list is the layer number, which puts Bee at 8 and Dog at 9. Of the
        // three ignore entries only the first is usable, and it must take effect in spite of the
        // others.
        assets.Write("Settings/Layers.json", R"({"layers": ["Default", "", "", "", "", "", "", "",
            "Bee", "Dog"], "collisionMatrix": {"ignore": [["Bee", "Bee"], ["Bee", "Nowhere"], "nonsense"]}})");
        // Has to follow the write and come before the PhysicsSystem, which takes its matrix from
        // these layers when constructed. The log is cleared after it, so the two warnings counted
        // below come from reading the matrix.
        LayerMask::Reload();
        Log::Clear();
        Log::SetEcho(false);
        World world;
        physics::PhysicsSystem physics(world);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 8));
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
        EXPECT_EQ(Log::Count(LogLevel::Warning), 2u) << "an unknown layer and a malformed entry";
        // The first of the last two lines is the older warning. It must name entry 1 by its path,
        // so that a wrong setting can be located in the document.
        EXPECT_NE(Log::Tail(2).front().find("/collisionMatrix/ignore/1"), std::string::npos)
            << Log::Tail(2).front();
    }
    Log::SetEcho(true);
    LayerMask::Reload(); // the shipped layers again
}

} // namespace
