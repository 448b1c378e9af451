/*
 * Drives the spider and the ice block through the drawing and play states and checks what each
 * does to strokes, dogs and bees. The spider tests share a fixture that hangs one spider above a
 * framed play area; a test puts a target in its path, moves the host from SETUP to PLAY and runs
 * frames. A pin ends in a target joint: the dog has its own, and a small test component gives a
 * plain box the same interface. The ice test hands collisions straight to the block instead of
 * waiting for contacts, then lets time pass.
 */
#include "actors_fixture.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/camera.h"
#include "game/actors/dog.h"
#include "game/actors/item_ice.h"
#include "game/actors/item_spider.h"
#include "game/drawing/target_joint.h"
#include "game/progression/play_area.h"

using game::actors::Dog;
using game::actors::GAME_STATE;
using game::actors::ItemIce;
using game::actors::ItemIceController;
using game::actors::ItemSpider;
using game::actors::ItemSpiderCollider;
using game::drawing::TargetJoint;

using namespace actors_test;
using engine::Vec2;

namespace {

// A body that can be pinned like a finished stroke: no damage, a target joint that follows.
class PinnableStroke : public engine::Component, public TargetJoint {
public:
    engine::Ref<engine::GameObject> target;
    // The anchor is set before the joint is switched on, so the joint does not pull at an old one.
    // The object is kept because its position is read again in each update.
    void OnPlay(Vec2 anchor, engine::GameObject* t) override {
        auto* joint = GetComponent<engine::physics::TargetJoint2D>();
        joint->SetAnchor(anchor);
        joint->SetEnabled(true);
        target = engine::Ref<engine::GameObject>(t);
    }
    // The joint pulls towards a fixed point, so the pinning object's position is copied into it
    // every frame; this is what lifts the stroke as the spider climbs. With no target yet, or once
    // it is gone, the joint is left as it is.
    void Update() override {
        if (engine::GameObject* t = target.Get())
            GetComponent<engine::physics::TargetJoint2D>()->SetTarget(t->GetTransform().Position());
    }
};

struct SpiderTest : ActorsTest {
    ItemSpider* spider = nullptr;
    ItemSpiderCollider* body = nullptr;

    void SetUp() override {
        ActorsTest::SetUp();
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // Framed as a level frames it: the view reaches below the play area, behind the banner.
        game::progression::ApplyFraming(*camera->AddComponent<engine::render::Camera>(),
                                        game::progression::FramePlayArea(8));
        // The mask 2816 is 256 + 512 + 2048, that is layers 8, 9 and 11, so it takes in the
        // strokes (9) and dogs (11) made below. The body starts at the root, at height 7, and its
        // circle of radius 0.4 sweeps the strip from x = -0.4 to 0.4.
        engine::GameObject* root = Make(R"({"name": "Spider", "transform": {"position": [0, 7]},
            "children": [{"name": "Body", "layer": 14, "children": [{"name": "Grip", "transform": {"position": [0, -0.4]}}],
              "components": [{"type": "Rigidbody2D", "bodyType": 1}, {"type": "CircleCollider2D", "radius": 0.4},
                {"type": "ItemSpiderCollider", "myParent": {"$ref": "."}, "layerMask": 2816,
                 "direction": {"$ref": "Body/Grip"}}]}],
            "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]]},
              {"type": "ItemSpider", "myCollider": {"$ref": "Body"}, "lineRenderer": {"$ref": "."}}]})",
                                        {0, 7});
        spider = root->GetComponent<ItemSpider>();
        body = spider->myCollider.Get();
    }
    float BodyY() const { return body->GetTransform().Position().y; }
};

TEST_F(SpiderTest, ItLowersItselfWhileDrawingDivesAtPlayAndClimbsBackEmptyHanded) {
    host->Set(GAME_STATE::SETUP);
    Run(1);
    EXPECT_NEAR(BodyY(), 5, 0.11f) << "2 units at speed 6";
    // The thread's points are local to the root at height 7: with the body at 5, the second point
    // lies at -2.
    EXPECT_NEAR(spider->lineRenderer->GetPosition(1).y, BodyY() - 7, 1e-4f) << "the thread follows the body";
    host->Set(GAME_STATE::PLAY);
    // The lowest height is tracked frame by frame, because the loop ends only once the turn back
    // has begun. The cap of 600 frames lets the test fail instead of hanging if the spider does
    // not turn.
    float bottom = BodyY();
    for (int i = 0; i < 600 && !body->isMoveBack; ++i) {
        world.Frame();
        bottom = std::min(bottom, BodyY());
    }
    EXPECT_NEAR(bottom, -7, 0.06f) << "one unit above the play area's foot, not the screen's";
    EXPECT_FALSE(body->isAttacked);
    Run(5);
    EXPECT_NEAR(BodyY(), 5, 0.06f) << "back at the rest point";
    EXPECT_FALSE(body->isRun);
}

TEST_F(SpiderTest, ItPinsAStrokeWithoutHurtingItAndCarriesItUp) {
    engine::GameObject* stroke = Make(R"({"name": "Stroke", "layer": 9, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [2, 0.3]},
        {"type": "TargetJoint2D", "maxForce": 5000}]})",
                                      {0, -2});
    // Switched off first, so that finding it enabled at the end proves the spider pinned the
    // stroke.
    stroke->GetComponent<engine::physics::TargetJoint2D>()->SetEnabled(false);
    stroke->AddComponent<PinnableStroke>();
    host->Set(GAME_STATE::SETUP);
    Run(0.5f);
    host->Set(GAME_STATE::PLAY);
    Run(6);
    EXPECT_TRUE(body->isAttacked);
    EXPECT_TRUE(stroke->GetComponent<engine::physics::TargetJoint2D>()->Enabled());
    // The stroke starts at -2 without gravity, so it gets above 2 only by being pulled there.
    EXPECT_GT(stroke->GetTransform().Position().y, 2) << "carried up with the spider";
}

TEST_F(SpiderTest, ItPinsADogAndKillsIt) {
    engine::GameObject* object = Make(kDogJson, {0, -3});
    auto* dog = object->GetComponent<Dog>();
    dog->Init(0, false, true);
    host->dogs.emplace_back(object);
    // Without gravity the dog stays at height -3, in the middle of the dive, until the spider
    // arrives.
    object->GetComponent<engine::physics::Rigidbody2D>()->SetGravityScale(0);
    host->Set(GAME_STATE::SETUP);
    Run(0.5f);
    host->Set(GAME_STATE::PLAY);
    Run(3);
    EXPECT_TRUE(dog->isDead);
    EXPECT_EQ(host->state, GAME_STATE::LOSE);
    EXPECT_TRUE(dog->Joint()->Enabled()) << "pinned to the spider's grip";
}

// A dog beside the spider's path with only its ear (a hit box past its solid box) in the way: the spider
// grabs it by the ear, pins it there and kills it.
TEST_F(SpiderTest, ItGrabsADogByTheEarThatStandsInItsPath) {
    // The solid box spans x from -1.45 to -0.45, and the spider's circle begins at -0.4. The ear's
    // box reaches from -0.45 to -0.05, so it alone stands in the way.
    engine::GameObject* object = Make(R"({"name": "Dog", "tag": "Dog", "layer": 11, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "TargetJoint2D"}, {"type": "Dog", "itemTags": ["Item"]},
        {"type": "DogHitArea", "boxes": [{"size": [1, 1], "offset": [0, 0]}, {"size": [0.4, 0.4], "offset": [0.7, 0.3]}]}]})",
                                      {-0.95f, -3}); // the solid box ends 0.05 short of the spider's path
    auto* dog = object->GetComponent<Dog>();
    dog->Init(0, false, true);
    host->dogs.emplace_back(object);
    host->Set(GAME_STATE::SETUP);
    Run(0.5f);
    host->Set(GAME_STATE::PLAY);
    Run(3);
    EXPECT_TRUE(body->isAttacked);
    EXPECT_TRUE(dog->isDead);
    EXPECT_EQ(host->state, GAME_STATE::LOSE);
    ASSERT_TRUE(dog->Joint()->Enabled());
    // The anchor is in the dog's own space, where the solid box ends at 0.5 and the ear's box runs
    // from 0.5 to 0.9.
    EXPECT_GT(dog->Joint()->Anchor().x, 0.5f) << "pinned by the ear, past the solid box";
}

struct IceTest : ActorsTest {};

TEST_F(IceTest, IceBreaksOnlyInPlayAfterTheControllersDelay) {
    auto cracked = std::make_shared<engine::render::Sprite>();
    engine::GameObject* group = Make(R"({"name": "Ice", "children": [{"name": "Block", "components": [
        {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "ItemIce"}]}],
        "components": [{"type": "ItemIceController", "colliderLayer": 4096, "items": [{"$ref": "Block"}]}]})");
    auto* controller = group->GetComponent<ItemIceController>();
    // Picture and prefab are assigned before the first frame, so they are in place when the
    // controller and its block start.
    controller->sprBreak = cracked;
    controller->explosionPrefab = MakePrefab(R"({"name": "Shards"})");
    world.Frame();
    auto* ice = group->GetTransform().Find("Block")->GetGameObject()->GetComponent<ItemIce>();
    EXPECT_EQ(ice->timeDelayExplosion, 1.5f);
    engine::GameObject* bee = engine::GameObject::Create("Bee");
    // Layer 12 is bit 4096, the controller's mask. The three hits vary one condition at a time:
    // right layer while drawing, wrong layer in play (layer 9 is bit 512), then both right.
    bee->SetLayer(12);
    auto* beeCollider = bee->AddComponent<engine::physics::BoxCollider2D>();
    engine::physics::Collision2D hit = Hit(bee, {0, 1});
    hit.collider = beeCollider;

    host->Set(GAME_STATE::SETUP);
    ice->OnCollisionEnter2D(hit);
    EXPECT_FALSE(ice->isExplosion) << "no break while the player draws";
    host->Set(GAME_STATE::PLAY);
    engine::GameObject* stroke = engine::GameObject::Create("Stroke");
    stroke->SetLayer(9);
    engine::physics::Collision2D wrongLayer = Hit(stroke, {0, 1});
    wrongLayer.collider = stroke->AddComponent<engine::physics::BoxCollider2D>();
    ice->OnCollisionEnter2D(wrongLayer);
    EXPECT_FALSE(ice->isExplosion) << "only the controller's layers break it";
    ice->OnCollisionEnter2D(hit);
    EXPECT_TRUE(ice->isExplosion);
    EXPECT_EQ(ice->sprIce->sprite, cracked);
    // The delay of 1.5 counts from the hit: after 1.4 the block must still be there, and after 1.6
    // in all it must be gone and its shards present.
    Run(1.4f);
    EXPECT_NE(group->GetTransform().Find("Block"), nullptr);
    Run(0.2f);
    EXPECT_EQ(group->GetTransform().Find("Block"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Shards"), nullptr);
}

} // namespace
