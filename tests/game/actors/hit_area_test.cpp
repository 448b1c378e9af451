#include "actors_fixture.h"

#include "engine/core/registry.h"
#include "engine/physics/box_collider2d.h"
#include "game/actors/bee.h"
#include "game/actors/dog.h"
#include "game/actors/dog_hit_area.h"
#include "game/actors/hit_area_toucher.h"

#include <algorithm>

using game::actors::Bee;
using game::actors::Dog;
using game::actors::DogHitArea;
using game::actors::GAME_STATE;
using game::actors::HitAreaToucher;
using game::actors::HitBox;

using namespace actors_test;
using engine::Vec2;

namespace {

const char* const kSkins[] = {"corgi",  "dalmatian", "pug",    "husky", "poodle",   "choco", "golden",
                              "beagle", "shiba",     "westie", "boxer", "midnight", "mint"};

/// Counts what a dog's hit area offers it; `counts` says whether a touch counted.
class Probe : public engine::Component, public HitAreaToucher {
public:
    bool counts = true;
    int offers = 0;
    engine::GameObject* owner = nullptr;
    bool OnHitAreaTouch(engine::GameObject* o, engine::physics::Collider2D*, Vec2) override {
        ++offers;
        owner = o;
        return counts;
    }
    static void DescribeFields(engine::FieldList<Probe>&) {}
};

struct HitAreaTest : ActorsTest {
    void SetUp() override {
        ActorsTest::SetUp();
        engine::Registry::Register<Probe>("Probe");
    }

    /// A shipped dog of `skin`, held in place as while the player draws.
    Dog* ShippedDog(const std::string& skin) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Dogs/" + skin);
        EXPECT_TRUE(prefab) << skin;
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::Instantiate(*prefab, {}, 0, &host->GetTransform());
        auto* dog = object->GetComponent<Dog>();
        dog->Init(0, false, false);
        host->dogs = {engine::Ref<engine::GameObject>(object)};
        return dog;
    }

    /// The left edge of the dog's solid head box, and the left edge of the hit box that reaches furthest
    /// left beside it (the left ear's), with that box's height span clamped around `y`.
    struct LeftEar {
        float solidEdge, hitEdge, y;
    };
    static LeftEar MeasureLeftEar(const Dog& dog, float y) {
        LeftEar ear{0, 1e9f, y};
        float headY = -1e9f;
        for (auto* box : dog.GetGameObject()->GetComponents<engine::physics::BoxCollider2D>())
            if (box->Offset().y > headY) {
                headY = box->Offset().y;
                ear.solidEdge = box->Offset().x - box->Size().x * 0.5f;
            }
        for (const HitBox& box : dog.GetGameObject()->GetComponent<DogHitArea>()->boxes) {
            const float lo = box.offset.y - box.size.y * 0.5f, hi = box.offset.y + box.size.y * 0.5f;
            if (hi < 0.6f) continue; // the body's pictures
            const float edge = box.offset.x - box.size.x * 0.5f;
            if (edge < ear.hitEdge) ear = {ear.solidEdge, edge, std::clamp(y, lo + 0.05f, hi - 0.05f)};
        }
        return ear;
    }

    /// A shipped bee hanging still at `at` (its launch flight with no speed).
    engine::GameObject* StillBee(Vec2 at) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Bees/Bee");
        EXPECT_TRUE(prefab);
        engine::GameObject* bee = engine::Instantiate(*prefab, {at.x, at.y, 0}, 0, &host->GetTransform());
        bee->GetComponent<Bee>()->FlyToTarget({0, 0}, false, false, {});
        return bee;
    }
};

// A bee over the left ear, clear of both solid boxes, stings every skin's dog; the same bee just past
// the hit area's edge does not.
TEST_F(HitAreaTest, ABeeOverAnEarOutsideTheSolidBoxesStingsAndOneJustPastItDoesNot) {
    const float radius = 0.24f; // the shipped bee's circle
    for (const char* skin : kSkins)
        for (bool overEar : {true, false}) {
            host->Set(GAME_STATE::PLAY); // again after each loss
            Dog* dog = ShippedDog(skin);
            ASSERT_NE(dog, nullptr);
            const LeftEar ear = MeasureLeftEar(*dog, 0.75f);
            ASSERT_GT(ear.solidEdge - ear.hitEdge, 0.025f) << skin << ": the ear stands out of the head box";
            // Over the ear: the circle ends halfway between the ear's edge and the head box.
            const float right = overEar ? (ear.solidEdge + ear.hitEdge) / 2 : ear.hitEdge - 0.02f;
            engine::GameObject* bee = StillBee({right - radius, ear.y});
            Run(0.3f); // well within the launch flight: the bee stays put
            EXPECT_EQ(dog->isDead, overEar) << skin << (overEar ? ": a bee over the ear" : ": a bee past it");
            EXPECT_EQ(host->lost, overEar ? 1 : 0) << skin;
            host->lost = 0;
            engine::Destroy(bee);
            engine::Destroy(dog->GetGameObject());
            world.Frame();
        }
}

// A touch that counted is offered once while the overlap lasts and again after the two part; one that
// did not count is offered every step. The dog's own colliders and a dead dog are never offered.
TEST_F(HitAreaTest, EachOverlapIsOfferedOnceUntilItEnds) {
    engine::GameObject* dog = Make(R"({"name": "Dog", "tag": "Dog", "layer": 11, "components": [
        {"type": "Rigidbody2D", "bodyType": 1}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "Dog", "itemTags": ["Item"]}, {"type": "Probe"},
        {"type": "DogHitArea", "boxes": [{"size": [1, 1], "offset": [0, 0]}, {"size": [0.4, 0.4], "offset": [0, 0.7]}]}]})");
    dog->GetComponent<Dog>()->Init(0, false, false);
    engine::GameObject* probe = Make(R"({"name": "Probe", "components": [
        {"type": "Rigidbody2D", "bodyType": 1}, {"type": "CircleCollider2D", "radius": 0.05},
        {"type": "Probe"}]})",
                                     {0, 0.8f});
    auto* counting = probe->GetComponent<Probe>();
    Run(0.5f);
    EXPECT_EQ(counting->offers, 1);
    EXPECT_EQ(counting->owner, dog);
    probe->GetTransform().SetPosition({0, 3, 0});
    Run(0.2f);
    probe->GetTransform().SetPosition({0.1f, 0.75f, 0});
    Run(0.2f);
    EXPECT_EQ(counting->offers, 2) << "a new touch after the two parted";
    EXPECT_EQ(dog->GetComponent<Probe>()->offers, 0) << "the dog's own collider is no touch";

    counting->counts = false;
    probe->GetTransform().SetPosition({0, 3, 0});
    Run(0.2f);
    counting->offers = 0;
    probe->GetTransform().SetPosition({0, 0.8f, 0});
    Run(0.5f);
    EXPECT_GE(counting->offers, 20) << "a touch that did not count is offered again";

    dog->GetComponent<Dog>()->TakeDamage(nullptr, 1);
    counting->offers = 0;
    Run(0.2f);
    EXPECT_EQ(counting->offers, 0) << "a dead dog has no hit area";
}

// A lethal trigger over an ear tip, clear of the solid boxes, kills the dog at PLAY and not while the
// player draws, as it would on the dog's body.
TEST_F(HitAreaTest, ALethalItemOverAnEarKillsTheDogOnlyInPlay) {
    host->Set(GAME_STATE::SETUP);
    Dog* dog = ShippedDog("corgi");
    ASSERT_NE(dog, nullptr);
    const LeftEar ear = MeasureLeftEar(*dog, 1.0f);
    const float radius = 0.02f;
    Make(R"({"name": "Thorn", "tag": "Item", "layer": 14, "components": [
        {"type": "CircleCollider2D", "radius": 0.02, "isTrigger": true},
        {"type": "ItemKill", "colliderLayerMask": 2048}]})",
         {(ear.solidEdge + ear.hitEdge) / 2 - radius, ear.y});
    Run(0.3f);
    EXPECT_FALSE(dog->isDead) << "harmless while the player draws";
    engine::Ref<engine::GameObject> object(dog->GetGameObject());
    host->Set(GAME_STATE::PLAY);
    Run(0.1f);
    EXPECT_EQ(host->lost, 1);
    EXPECT_FALSE(object) << "an item bursts the dog";
}

} // namespace

namespace {

// Hats rise above the solid head box, which every skin shares: a bee over the hat's top stings the
// dog that wears it; the same bee just above the hat does not.
TEST_F(HitAreaTest, ABeeOnAHatAboveTheSolidBoxesStingsAndOneJustOverItDoesNot) {
    const float radius = 0.24f; // the shipped bee's circle
    int hats = 0;
    for (const char* skin : kSkins) {
        float solidTop = -1e9f, hitTop = -1e9f, hatX = 0;
        {
            Dog* dog = ShippedDog(skin);
            ASSERT_NE(dog, nullptr);
            for (auto* box : dog->GetGameObject()->GetComponents<engine::physics::BoxCollider2D>())
                solidTop = std::max(solidTop, box->Offset().y + box->Size().y * 0.5f);
            for (const HitBox& box : dog->GetGameObject()->GetComponent<DogHitArea>()->boxes)
                if (box.offset.y + box.size.y * 0.5f > hitTop) {
                    hitTop = box.offset.y + box.size.y * 0.5f;
                    hatX = box.offset.x;
                }
            engine::Destroy(dog->GetGameObject());
            world.Frame();
        }
        if (hitTop - solidTop < 0.05f) continue; // no hat above the head
        ++hats;
        for (bool onHat : {true, false}) {
            host->Set(GAME_STATE::PLAY);
            Dog* dog = ShippedDog(skin);
            const float bottom = onHat ? (solidTop + hitTop) / 2 : hitTop + 0.02f;
            engine::GameObject* bee = StillBee({hatX, bottom + radius});
            Run(0.3f);
            EXPECT_EQ(dog->isDead, onHat) << skin << (onHat ? ": a bee on the hat" : ": a bee over it");
            host->lost = 0;
            engine::Destroy(bee);
            engine::Destroy(dog->GetGameObject());
            world.Frame();
        }
    }
    EXPECT_GE(hats, 6) << "the bow, party hats, crown, flower and cap stand above the head box";
}

} // namespace
