#pragma once
// A world with physics installed, helpers that build common bodies, and a component that records the
// physics callbacks it hears.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "tests/support/stroke_outline.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

using namespace engine;
using namespace engine::physics;

/// Records physics callbacks as "Enter:Other" lines, with hooks to act from inside them.
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::vector<Collision2D> collisions;
    std::function<void(ContactLog&, const Collision2D&)> onCollisionEnter;
    std::function<void(ContactLog&, Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", c.gameObject);
        collisions.push_back(c);
        if (onCollisionEnter) onCollisionEnter(*this, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Add("TriggerEnter", other->GetGameObject());
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Add("TriggerStay", other->GetGameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Add("TriggerExit", other->GetGameObject()); }

    /// How many lines are `what` ("CollisionEnter:Ground") or start with it ("CollisionEnter").
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == what || l.rfind(what + ":", 0) == 0;
        return n;
    }

private:
    void Add(const char* kind, GameObject* other) {
        lines.push_back(std::string(kind) + ":" + other->Name());
    }
};

struct PhysicsTest : ::testing::Test {
    World world;
    physics::PhysicsSystem physics{world};

    void SetUp() override { Log::Clear(); }

    /// Runs `steps` fixed steps through the frame loop.
    void Steps(int steps) {
        const std::uint64_t until = physics.StepCount() + static_cast<std::uint64_t>(steps);
        while (physics.StepCount() < until)
            world.Frame();
    }

    static GameObject* Object(const std::string& name, Vec2 position, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform().SetPosition(position);
        return go;
    }
    /// A static box (no rigid body).
    static BoxCollider2D* Ground(Vec2 center, Vec2 size, const std::string& name = "Ground") {
        auto* box = Object(name, center)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    /// A body of the given type with a circle collider.
    static Rigidbody2D* Ball(const std::string& name, Vec2 position, float radius = 0.5f,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* go = Object(name, position);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    /// A dynamic body with a box collider.
    static Rigidbody2D* Crate(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        GameObject* go = Object(name, position);
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return rb;
    }
    static Vec2 Pos(const Component* c) { return c->GetTransform().Position(); }
};

} // namespace test
