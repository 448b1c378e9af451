#pragma once
// A headless world with physics and a fake level host: tests set the game state, hand out dogs and read
// what the actors reported, without loading the gameplay scene.

#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/actor_host.h"
#include "game/actors/level_dog.h"
#include "tests/support/log_lines.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/keyed_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace actors_test {

/// The level as the actors see it.
class FakeHost : public engine::Component, public game::actors::ActorHost {
public:
    game::actors::GAME_STATE state = game::actors::GAME_STATE::NONE;
    toolkit::KeyedEvents<game::actors::GAME_STATE> events;
    engine::Vec3 strokePoint, dogPoint;
    std::vector<engine::Ref<engine::GameObject>> dogs;
    int lost = 0;
    game::actors::LoseCause cause = game::actors::LoseCause::None;
    int levelTime = 10;
    int stars = 3;

    /// Moves to `s` and calls its listeners, as the controller does.
    void Set(game::actors::GAME_STATE s) {
        if (s == state) return;
        state = s;
        events.Trigger(s);
    }

    game::actors::GAME_STATE GameState() const override { return state; }
    void DogDiedInPlay(game::actors::LoseCause why) override {
        ++lost;
        cause = why;
        Set(game::actors::GAME_STATE::LOSE);
    }
    void AddListening(game::actors::GAME_STATE s, Core::Action l) override { events.Add(s, std::move(l)); }
    void RemoveListening(game::actors::GAME_STATE s, const Core::Action& l) override { events.Remove(s, l); }
    engine::Vec3 BeeSmartTarget1() const override { return strokePoint; }
    engine::Vec3 BeeSmartTarget2() const override { return dogPoint; }
    void UpdatePointDogCollision(engine::Vec2 p) override { dogPoint = p; }
    engine::GameObject* RandomDog() override {
        std::erase_if(dogs, [](const auto& d) { return !d; });
        return dogs.empty() ? nullptr : dogs.front().Get();
    }
    void KillDog(game::actors::LevelDog* dog) override {
        std::erase_if(dogs, [dog](const auto& d) {
            return !d || d->template GetComponent<game::actors::LevelDog>() == dog;
        });
    }
    engine::Transform* LevelRoot() override { return &GetTransform(); }
    int LevelTime() const override { return levelTime; }
    int StarLevel() const override { return stars; }
};

using support::LogHas;

/// Log lines at warning level since the test began.
inline std::size_t Warnings() {
    return engine::Log::Count(engine::LogLevel::Warning);
}

inline std::shared_ptr<engine::Prefab> MakePrefab(const std::string& json) {
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->document = engine::Json::parse(json);
    return prefab;
}

struct ActorsTest : ::testing::Test {
    engine::World world{engine::WorldDef{.seed = 7}};
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    FakeHost* host = nullptr;

    void SetUp() override {
        engine::Log::Clear();
        app::RegisterAllComponents();
        toolkit::EventDispatcher::Instance().RemoveAllListeners();
        host = engine::GameObject::Create("Level 7")->AddComponent<FakeHost>();
        game::actors::ActorHost::Install(engine::Ref<game::actors::ActorHost>(host, host));
    }
    void TearDown() override {
        game::actors::ActorHost::Uninstall(host);
        toolkit::EventDispatcher::Instance().RemoveAllListeners();
    }

    /// Runs frames for `seconds` of game time (headless frames are 1/60 s).
    void Run(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Makes a tree from a document under the level root.
    engine::GameObject* Make(const std::string& json, engine::Vec2 at = {}) {
        auto prefab = MakePrefab(json);
        return engine::Instantiate(*prefab, engine::Vec3(at.x, at.y, 0), 0, &host->GetTransform());
    }

    /// A collision record as the receiver sees it: `other` was hit with contact normal `normal`.
    static engine::physics::Collision2D Hit(engine::GameObject* other, engine::Vec2 normal,
                                            engine::Vec2 point = {}) {
        engine::physics::Collision2D c;
        c.gameObject = other;
        c.contactCount = 1;
        c.contacts[0].normal = normal;
        c.contacts[0].point = point;
        return c;
    }
};

/// A bee template: a free body without gravity that bounces off Default, Dog and Bee (layers 0, 11, 12).
inline const char* kBeeJson = R"({"name": "Bee", "tag": "Bee", "layer": 12, "components": [
    {"type": "Rigidbody2D", "gravityScale": 0},
    {"type": "CircleCollider2D", "radius": 0.15},
    {"type": "Bee", "collisionLayerMask": 6145, "itemsKillTag": ["Water", "Item"],
     "speedStart": 1, "speedFly": 150, "speedBounce": 150}]})";

/// A dog with a body, a collider and a joint, tagged "Dog" on layer 11.
inline const char* kDogJson = R"({"name": "Dog", "tag": "Dog", "layer": 11, "components": [
    {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]},
    {"type": "TargetJoint2D"},
    {"type": "Dog", "itemTags": ["Item"]}]})";

} // namespace actors_test
