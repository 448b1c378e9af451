// The yardstick for a headless attempt: a bare program that does what such a run cannot do without —
// the same number of Box2D steps over a small scene and one SQLite write of the store — and nothing
// else. Arguments: the store file to write and the number of steps (default 881, a level-5 attempt).

#include <box2d/box2d.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {
constexpr int kBodies = 20;
} // namespace

int main(int argc, char** argv) {
    const char* store = argc > 1 ? argv[1] : ":memory:";
    const int steps = argc > 2 ? std::atoi(argv[2]) : 881;
    // A walled box of bodies that keep moving (a swarm bouncing around a level), so that the steps cost
    // about what a level's steps cost rather than those of a scene at rest.
    b2World world({0, 0});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape wall;
    for (const b2Vec2& at : {b2Vec2{0, -5}, b2Vec2{0, 5}}) {
        wall.SetAsBox(3, 0.2f, at, 0);
        ground->CreateFixture(&wall, 0);
    }
    for (const b2Vec2& at : {b2Vec2{-3, 0}, b2Vec2{3, 0}}) {
        wall.SetAsBox(0.2f, 5, at, 0);
        ground->CreateFixture(&wall, 0);
    }
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-2.5f + 0.5f * static_cast<float>(i % 10), -4.0f + 0.8f * static_cast<float>(i / 10)};
        def.linearVelocity = {1.5f * static_cast<float>((i * 7) % 5 - 2),
                              1.5f * static_cast<float>((i * 3) % 5 - 2)};
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.15f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.restitution = 1;
        fixture.friction = 0;
        body->CreateFixture(&fixture);
    }
    for (int i = 0; i < steps; ++i)
        world.Step(0.02f, 8, 3);

    sqlite3* db = nullptr;
    if (sqlite3_open(store, &db) != SQLITE_OK) {
        std::fprintf(stderr, "bare_headless: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    const char* sql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT);"
                      "INSERT OR REPLACE INTO prefs VALUES('level_current', '6');";
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return 1;
    std::fprintf(stderr, "stepped %d\n", steps);
    return 0;
}
