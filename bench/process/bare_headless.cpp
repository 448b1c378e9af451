// The yardstick for a headless attempt: a bare program that does what such a run cannot do without —
// the same number of Box2D steps over a small scene and one SQLite write of the store — and nothing
// else. Arguments: the store file to write and the number of steps (default 881, a level-5 attempt).

#include <box2d/box2d.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* store = argc > 1 ? argv[1] : ":memory:";
    const int steps = argc > 2 ? std::atoi(argv[2]) : 881;
    b2World world({0, -9.81f});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(5, 0.5f, {0, -8}, 0);
    ground->CreateFixture(&floor, 0);
    // A handful of bodies falling and resting, about what a level holds.
    for (int i = 0; i < 20; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-4.0f + 0.4f * static_cast<float>(i), static_cast<float>(i % 5)};
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.15f;
        body->CreateFixture(&circle, 1);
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
