// Tunnelling: a bee must never pass through a thin wall. The walls are chains of quads, as a drawn stroke
// becomes, 0.1, 0.2 and 0.3 m thick, static or dynamic (mass 1) resting on pillars. A crowd of homing
// bees bounces on them the way the game's bees do (homing at 3.5 m/s, knocked off at 10 m/s, a pause,
// homing again), and single bees are shot at them at 3.5, 10 and 20 m/s. A tunnel is a bee's centre
// crossing the wall's centre line while it is over the wall.
//
// The game's collision setting (PhysicsDef's defaults) must tunnel zero times. The comparison of every
// setting, with its cost, is a disabled test (too slow for the suite):
//   build/bin/test_physics --gtest_filter='*TunnellingBySetting*' --gtest_also_run_disabled_tests

#include "physics_fixture.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace test {
namespace {

constexpr float kBeeRadius = 0.24f; // the bee template's circle
constexpr float kBeeMass = 0.2f;
constexpr float kHomingSpeed = 3.5f; // speedFly x the fixed step
constexpr float kBounceSpeed = 10;   // bounceForce
constexpr int kBeeLayer = 12;
constexpr float kWallHalfLength = 4;

struct Wall {
    float thickness;
    bool dynamic;
};

struct Tally {
    int tunnels = 0;
    int trials = 0; // crowd: bee-wall contacts begun; shots: bees shot
    double msPerStep = 0;
};

// The wall's centre line, kinked every 0.5 m like a hand-drawn stroke.
std::vector<Vec2> WallLine() {
    std::vector<Vec2> line;
    for (int i = 0; i <= 16; ++i)
        line.push_back({-kWallHalfLength + 0.5f * static_cast<float>(i), i % 2 ? 0.04f : -0.04f});
    return line;
}

// Which side of the wall's centre line a point is on (+1 above, -1 below), 0 when it is not over the wall.
int SideOf(const Transform& wall, const std::vector<Vec2>& line, Vec2 world) {
    const Vec2 p = wall.InverseTransformPoint(world);
    if (std::fabs(p.x) > kWallHalfLength - kBeeRadius) return 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (p.x <= line[i].x) {
            const float t = (p.x - line[i - 1].x) / (line[i].x - line[i - 1].x);
            return p.y >= line[i - 1].y + t * (line[i].y - line[i - 1].y) ? 1 : -1;
        }
    return 0;
}

// A bee as the game flies one: homes in at a constant speed, is knocked off at an angle of 40-49 degrees
// from what it hits, pauses 0.2-0.4 s, then homes in again. A bee that does not home keeps its velocity.
class HarnessBee final : public Component {
public:
    Vec2 target;
    bool homing = false;
    std::mt19937* rng = nullptr;
    const GameObject* wall = nullptr;
    int* wallContacts = nullptr;
    int side = 0;

    void FixedUpdate() override {
        if (!homing) return;
        if (pause > 0) {
            --pause;
            return;
        }
        // The target is across the wall from wherever the bee is, so the crowd keeps coming at it.
        const Vec2 at = GetTransform().Position();
        const Vec2 to = Vec2{target.x, at.y > wall->GetTransform().Position().y ? -target.y : target.y} - at;
        if (to.Magnitude() > 1e-5f) GetComponent<Rigidbody2D>()->SetVelocity(to.Normalized() * kHomingSpeed);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (c.gameObject == wall && wallContacts) ++*wallContacts;
        if (!homing || c.contactCount == 0) return;
        const float angle = static_cast<float>(std::uniform_int_distribution<int>(40, 49)(*rng));
        const bool forward = std::uniform_int_distribution<int>(0, 1)(*rng) == 1;
        GetComponent<Rigidbody2D>()->SetVelocity(Rotate(c.GetContact(0).normal, forward ? angle : -angle) *
                                                 kBounceSpeed);
        pause = std::uniform_int_distribution<int>(10, 20)(*rng); // fixed steps of 0.02 s
    }

private:
    int pause = 0;
};

// One world of walls side by side (lanes 12 m apart, too far to meet), each on two pillars above a floor.
struct Arena {
    struct Lane {
        GameObject* wall;
        Vec2 origin;
        Vec2 restPosition;
        float restRotation;
    };
    World world;
    PhysicsSystem physics;
    std::vector<Lane> lanes;
    std::vector<Vec2> line = WallLine();
    std::vector<HarnessBee*> bees;

    Arena(const PhysicsDef& def, Wall w, int laneCount = 1) : physics(world, def) {
        for (int k = 0; k < laneCount; ++k) {
            const Vec2 origin{12.0f * static_cast<float>(k), 0};
            GameObject* wall = GameObject::Create("Wall");
            wall->GetTransform().SetPosition(origin);
            if (w.dynamic) wall->AddComponent<Rigidbody2D>()->SetMass(1);
            wall->AddComponent<PolygonCollider2D>()->SetPath(0,
                                                             support::StrokeOutline(line, w.thickness / 2));
            for (float x : {-3.5f, 3.5f}) {
                GameObject* pillar = GameObject::Create("Pillar");
                pillar->GetTransform().SetPosition(origin + Vec2{x, 0.03f - w.thickness / 2 - 1});
                pillar->AddComponent<BoxCollider2D>()->SetSize({0.3f, 2});
            }
            GameObject* floor = GameObject::Create("Floor");
            floor->GetTransform().SetPosition(origin + Vec2{0, -4.5f});
            floor->AddComponent<BoxCollider2D>()->SetSize({11, 1});
            lanes.push_back({wall, origin, {}, 0});
        }
        Steps(25); // a dynamic wall settles on its pillars
        for (Lane& lane : lanes) {
            lane.restPosition = lane.wall->GetTransform().Position();
            lane.restRotation = lane.wall->GetTransform().Rotation();
        }
    }

    // A bee at `at` (from the lane's origin) flying at `velocity`.
    HarnessBee* AddBee(std::size_t lane, Vec2 at, Vec2 velocity, int layer, std::mt19937& rng,
                       int* wallContacts) {
        GameObject* go = GameObject::Create("Bee");
        go->SetLayer(layer);
        go->GetTransform().SetPosition(lanes[lane].origin + at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(kBeeMass);
        rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        rb->SetCollisionDetection(CollisionDetectionMode2D::Continuous);
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(kBeeRadius);
        circle->SetFriction(0);
        circle->SetBounciness(0.2f);
        rb->SetVelocity(velocity);
        auto* bee = go->AddComponent<HarnessBee>();
        bee->rng = &rng;
        bee->wall = lanes[lane].wall;
        bee->wallContacts = wallContacts;
        bee->side = SideOf(bee->wall->GetTransform(), line, go->GetTransform().Position());
        bees.push_back(bee);
        return bee;
    }

    // Runs fixed steps, counting the bees whose centre crossed the centre line during each.
    int Steps(int steps, double* seconds = nullptr) {
        int tunnels = 0;
        for (int s = 0; s < steps; ++s) {
            const std::uint64_t next = physics.StepCount() + 1;
            const auto t0 = std::chrono::steady_clock::now();
            while (physics.StepCount() < next)
                world.Frame();
            if (seconds)
                *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            for (HarnessBee* bee : bees) {
                const int side = SideOf(bee->wall->GetTransform(), line, bee->GetTransform().Position());
                tunnels += side != 0 && bee->side != 0 && side != bee->side;
                bee->side = side;
            }
        }
        return tunnels;
    }

    // Takes the bees away and puts every wall back at rest for the next shots.
    void Reset() {
        for (HarnessBee* bee : bees)
            DestroyImmediate(bee->GetGameObject());
        bees.clear();
        for (Lane& lane : lanes)
            if (auto* rb = lane.wall->GetComponent<Rigidbody2D>()) {
                rb->SetPosition(lane.restPosition);
                rb->SetRotation(lane.restRotation);
                rb->SetVelocity({0, 0});
                rb->SetAngularVelocity(0);
            }
    }
};

// `bees` homing bees start in a cloud above the wall and go for a point across it, for `seconds`.
Tally Crowd(const PhysicsDef& def, Wall w, int bees, float seconds, unsigned seed) {
    Arena arena(def, w);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f), launch(-2, 2);
    Tally tally;
    for (int i = 0; i < bees; ++i) {
        const Vec2 at{-3.25f + 0.5f * static_cast<float>(i % 14) + jitter(rng),
                      1.2f + 0.5f * static_cast<float>(i / 14) + jitter(rng)};
        HarnessBee* bee = arena.AddBee(0, at, {launch(rng), launch(rng)}, kBeeLayer, rng, &tally.trials);
        bee->homing = true;
        bee->target = {0, 2};
    }
    const int steps = static_cast<int>(seconds / 0.02f);
    double stepSeconds = 0;
    tally.tunnels = arena.Steps(steps, &stepSeconds);
    tally.msPerStep = stepSeconds / steps * 1e3;
    return tally;
}

// `shots` bees shot at a wall at `speed`, one wall each (16 lanes at a time), from above or below, from
// heights and angles that spread their arrival over every phase of a step.
Tally Shots(const PhysicsDef& def, Wall w, float speed, int shots, unsigned seed) {
    constexpr int kLanes = 16;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> height(0.6f, 0.6f + speed * 0.02f), tilt(-30, 30), along(-3, 3);
    std::bernoulli_distribution below(0.25);
    Arena arena(def, w, kLanes);
    Tally tally;
    int contacts = 0;
    for (; tally.trials < shots; tally.trials += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const float up = below(rng) ? 1.0f : -1.0f;
            arena.AddBee(lane, {along(rng), -up * height(rng)}, Rotate({0, up * speed}, tilt(rng)), kBeeLayer,
                         rng, &contacts);
        }
        tally.tunnels += arena.Steps(static_cast<int>(1.5f / speed / 0.02f) + 15);
        arena.Reset();
    }
    return tally;
}

const Wall kWalls[] = {{0.1f, false}, {0.2f, false}, {0.3f, false}, {0.1f, true}, {0.2f, true}, {0.3f, true}};

std::string Name(Wall w) {
    char text[48];
    std::snprintf(text, sizeof text, "%s wall %.1f m", w.dynamic ? "dynamic" : "static", w.thickness);
    return text;
}

struct Tunnelling : ::testing::TestWithParam<Wall> {
    void SetUp() override { Log::Clear(); }
};

TEST_P(Tunnelling, ACrowdOfBouncingBeesStaysOnItsSide) {
    PhysicsDef def;
    def.loadLayerMatrix = false;
    const Tally crowd = Crowd(def, GetParam(), 300, 8, 1);
    EXPECT_GT(crowd.trials, 250) << "the crowd must actually hammer the wall";
    EXPECT_EQ(crowd.tunnels, 0) << crowd.trials << " wall contacts";
}

TEST_P(Tunnelling, SingleBeesShotAtItBounceOff) {
    PhysicsDef def;
    def.loadLayerMatrix = false;
    for (float speed : {3.5f, 10.0f, 20.0f}) {
        const Tally shots = Shots(def, GetParam(), speed, 1024, 7);
        EXPECT_EQ(shots.tunnels, 0) << shots.trials << " bees at " << speed << " m/s";
    }
}

INSTANTIATE_TEST_SUITE_P(ThinWalls, Tunnelling, ::testing::ValuesIn(kWalls),
                         [](const ::testing::TestParamInfo<Wall>& info) {
                             std::string name = Name(info.param);
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

// The table behind the game's choice: tunnels and cost of each collision setting.
TEST(TunnellingBySetting, DISABLED_PrintsTheTable) {
    struct Setting {
        const char* name;
        int subSteps;
        bool continuous, bullets;
    };
    const Setting settings[] = {{"bullets + continuous, 1 step", 1, true, true},
                                {"continuous, no bullets, 1 step", 1, true, false},
                                {"discrete, 1 step", 1, false, false},
                                {"discrete, 2 sub-steps", 2, false, false},
                                {"continuous, no bullets, 2 sub-steps", 2, true, false},
                                {"discrete, 3 sub-steps", 3, false, false}};
    for (const Setting& s : settings) {
        PhysicsDef def;
        def.loadLayerMatrix = false;
        def.subSteps = s.subSteps;
        def.continuous = s.continuous;
        def.bullets = s.bullets;
        for (bool dynamic : {true, false}) {
            Tally crowd, shots[3];
            for (float thickness : {0.1f, 0.2f, 0.3f}) {
                const Tally c = Crowd(def, {thickness, dynamic}, 300, 8, 1);
                crowd.tunnels += c.tunnels, crowd.trials += c.trials, crowd.msPerStep += c.msPerStep / 3;
                int k = 0;
                for (float speed : {3.5f, 10.0f, 20.0f}) {
                    const Tally t = Shots(def, {thickness, dynamic}, speed, 4096, 7);
                    shots[k].tunnels += t.tunnels, shots[k].trials += t.trials, ++k;
                }
            }
            std::printf("%-38s %-8s crowd %d/%d  3.5 m/s %d/%d  10 m/s %d/%d  20 m/s %d/%d  %.2f ms/step\n",
                        s.name, dynamic ? "dynamic" : "static", crowd.tunnels, crowd.trials, shots[0].tunnels,
                        shots[0].trials, shots[1].tunnels, shots[1].trials, shots[2].tunnels, shots[2].trials,
                        crowd.msPerStep);
        }
    }
}

} // namespace
} // namespace test
