/*
 * Sets up bombs, kill items, items that change with the game phase and a fan, and checks what each
 * does while the player draws and once play begins. Most tests build the objects from JSON, give
 * them a frame to start, change the host's state and then either let time pass or call a trigger
 * handler directly. A dog's isDead flag is the usual measure of harm. Cases that repeat within one
 * test clear their objects between rounds, because the lookups go by name.
 */
#include "actors_fixture.h"

#include "engine/physics/box_collider2d.h"
#include "game/actors/bomb.h"
#include "game/actors/dog.h"
#include "game/actors/explosion_bomb.h"
#include "game/actors/fan_item.h"
#include "game/actors/item_game_play.h"
#include "game/actors/item_kill.h"

using game::actors::Bomb;
using game::actors::Dog;
using game::actors::GAME_STATE;
using game::actors::ItemBlackHole;
using game::actors::ItemMagma;

using namespace actors_test;
using engine::Vec2;

namespace {

struct HazardTest : ActorsTest {
    Dog* NewDog(Vec2 at) {
        engine::GameObject* object = Make(kDogJson, at);
        auto* dog = object->GetComponent<Dog>();
        dog->Init(0, false, false);
        host->dogs.emplace_back(object);
        return dog;
    }
    // Size is the full width and height around the position, so a wall at 1.5 with width 0.3
    // covers x from 1.35 to 1.65.
    engine::GameObject* Wall(Vec2 at, Vec2 size) {
        return Make(R"({"name": "Wall", "components": [{"type": "BoxCollider2D", "size": [)" +
                        std::to_string(size.x) + "," + std::to_string(size.y) + "]}]}",
                    at);
    }
    Bomb* NewBomb(float radius, int time = 5) {
        // The solid circle has radius 0.4 and the trigger 0.6, so a touch registers 0.2 before the
        // body itself is reached. Read as a layer mask, 2049 is 2048 + 1 and includes layer 0, the
        // layer of a plain wall.
        engine::GameObject* object =
            Make(R"({"name": "Bomb", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.4},
            {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": true},
            {"type": "Bomb", "explodeLayer": 2049, "colliderTags": ["Bee"], "radius": )" +
                 std::to_string(radius) + R"(, "time": )" + std::to_string(time) + "}]}");
        auto* bomb = object->GetComponent<Bomb>();
        bomb->explodePrefab =
            MakePrefab(R"({"name": "Explosion", "components": [{"type": "ExplosionBomb"}]})");
        return bomb;
    }
};

TEST_F(HazardTest, TheTimedBlastSparesADogBehindAWallAndHurtsOneInTheOpen) {
    for (bool shielded : {true, false}) {
        host->state = GAME_STATE::SETUP;
        // The dog is 3 units away and the blast reaches 4, so it is within range in both rounds
        // and only the wall decides its fate.
        Dog* dog = NewDog({3, 0});
        if (shielded) Wall({1.5f, 0}, {0.3f, 3});
        Bomb* bomb = NewBomb(4, 1);
        world.Frame();
        host->Set(GAME_STATE::PLAY);
        // The bomb's time is 1 s, and the extra 0.2 s leaves room for the explosion and the
        // removal of the bomb.
        Run(1.2f);
        EXPECT_EQ(engine::GameObject::Find("Bomb"), nullptr) << "the bomb went off";
        EXPECT_NE(engine::GameObject::Find("Explosion"), nullptr);
        EXPECT_EQ(dog->isDead, !shielded) << (shielded ? "shielded" : "in the open");
        (void)bomb;
        // Without this the second round would still contain the wall and would find the first
        // explosion. The host is spared because both rounds use it.
        for (auto* object : world.AllObjects())
            if (object != host->GetGameObject()) engine::Destroy(object);
        world.Frame();
    }
}

TEST_F(HazardTest, ATouchedBombBlowsUpAtTenTimesItsRadiusThroughWalls) {
    Dog* dog = NewDog({3, 0});
    Wall({1.5f, 0}, {0.3f, 3});
    // A radius of 0.4 would never reach the dog at 3. Ten times as much is 4, which does, and the
    // wall between them must not help this time.
    Bomb* bomb = NewBomb(0.4f);
    world.Frame();
    engine::GameObject* bee = engine::GameObject::Create("Bee");
    bee->SetTag("Bee");
    auto* beeCollider = bee->AddComponent<engine::physics::BoxCollider2D>();
    host->Set(GAME_STATE::SETUP);
    // The handler is called by hand, so the bee needs no position near the bomb and the result
    // depends on tag and state alone.
    bomb->OnTriggerEnter2D(beeCollider);
    EXPECT_FALSE(dog->isDead) << "no touch counts while the player draws";
    host->Set(GAME_STATE::PLAY);
    bomb->OnTriggerEnter2D(beeCollider);
    EXPECT_TRUE(dog->isDead);
    // A touch sets the bomb off within the call itself, without waiting for its 5 s countdown.
    EXPECT_TRUE(bomb->GetGameObject()->IsDestroyPending());
}

TEST_F(HazardTest, TheCountdownLabelShowsWholeSecondsAndTheBombExplodesTheFrameAfterZero) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::ui::Text>();
    NewDog({1, 0});
    Bomb* bomb = NewBomb(4, 2);
    bomb->tmpTextTime = engine::Ref<engine::ui::Text>(text);
    world.Frame();
    // The label already shows the full time during drawing, although the countdown has not begun.
    EXPECT_EQ(text->text, "2");
    EXPECT_EQ(bomb->Body()->BodyType(), engine::physics::RigidbodyType2D::Kinematic);
    host->Set(GAME_STATE::PLAY);
    EXPECT_EQ(bomb->Body()->BodyType(), engine::physics::RigidbodyType2D::Dynamic);
    world.Frame();
    // After one frame slightly less than 2 s remain, and the label drops the fraction instead of
    // rounding it up.
    EXPECT_EQ(text->text, "1") << "a fraction of a second into play";
    int frames = 1;
    // The frame limit ends the loop even if the countdown never moves. A 2 s countdown needs well
    // under 300 frames.
    while (bomb->timeCurrent > 0 && frames < 300) {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(text->text, "0");
    // Reaching zero and exploding are separate frames, so the label gets to show 0 while the bomb
    // is still there.
    EXPECT_FALSE(bomb->GetGameObject()->IsDestroyPending());
    world.Frame();
    EXPECT_EQ(engine::GameObject::Find("Bomb"), nullptr) << "it explodes on the next frame";
}

TEST_F(HazardTest, TheExplosionEffectRemovesItselfAfterItsLifetime) {
    engine::GameObject* effect = Make(R"({"name": "Explosion", "components": [{"type": "ExplosionBomb"}]})");
    // The two runs end at 1.9 and 2.1 s, which places the end of the effect's life around 2 s.
    Run(1.9f);
    EXPECT_NE(engine::GameObject::Find("Explosion"), nullptr);
    Run(0.2f);
    EXPECT_EQ(engine::GameObject::Find("Explosion"), nullptr);
    (void)effect;
}

TEST_F(HazardTest, AKillItemIgnoresSetupAndStillHurtsAfterWin) {
    struct Case {
        GAME_STATE state;
        bool hurts;
    };
    // The rule is that a kill item is harmless before play has begun, not that it works in PLAY
    // alone. A dog can still be hurt after a win or a loss.
    for (const Case& c :
         {Case{GAME_STATE::NONE, false}, Case{GAME_STATE::SETUP, false}, Case{GAME_STATE::PLAY, true},
          Case{GAME_STATE::WIN, true}, Case{GAME_STATE::LOSE, true}}) {
        engine::GameObject* magma = Make(R"({"name": "Magma", "tag": "Item", "components": [
            {"type": "BoxCollider2D", "size": [2, 1]}, {"type": "ItemMagma", "colliderLayerMask": 2048}]})");
        Dog* dog = NewDog({0, 3});
        world.Frame();
        host->state = c.state;
        // The dog stands 3 units above the item, so physics reports no overlap of its own and this
        // call is the only contact.
        magma->GetComponent<ItemMagma>()->OnTriggerEnter2D(dog->GetComponent<engine::physics::Collider2D>());
        EXPECT_EQ(dog->isDead, c.hurts) << static_cast<int>(c.state);
        EXPECT_EQ(LogHas("object: Dog"), c.hurts);
        // The log keeps its lines between cases, so an earlier hit would make LogHas true for a
        // case that expects none.
        engine::Log::Clear();
        engine::Destroy(magma);
        engine::Destroy(dog->GetGameObject());
        world.Frame();
    }
}

TEST_F(HazardTest, PhaseItemsHoldWhileDrawingAndActAtPlay) {
    engine::GameObject* box = Make(R"({"name": "Box", "components": [{"type": "Rigidbody2D"},
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "ItemBox"}]})");
    engine::GameObject* area =
        Make(R"({"name": "Area", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "ItemNotDraw"}]})");
    engine::GameObject* hole = Make(R"({"name": "Hole", "children": [{"name": "Magnet"}], "components": [
        {"type": "CircleCollider2D", "radius": 1}, {"type": "ItemBlackHole", "objMagnet": {"$ref": "Magnet"}}]})");
    engine::GameObject* ball = Make(R"({"name": "Thorns", "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "radius": 0.5}, {"type": "ItemThornBall", "colliderLayerMask": 2048}]})");
    world.Frame();
    // Brings the items into their drawing form: bodies held, the no-draw area visible, the hole
    // solid and its magnet off. PLAY below reverses each of these.
    host->Set(GAME_STATE::SETUP);
    auto* magnet = hole->GetTransform().Find("Magnet")->GetGameObject();
    EXPECT_TRUE(box->GetComponent<engine::physics::Rigidbody2D>()->IsKinematic());
    EXPECT_TRUE(ball->GetComponent<engine::physics::Rigidbody2D>()->IsKinematic());
    EXPECT_TRUE(area->ActiveSelf());
    EXPECT_FALSE(hole->GetComponent<engine::physics::Collider2D>()->IsTrigger()) << "strokes may rest on it";
    EXPECT_FALSE(magnet->ActiveSelf());
    Run(0.5f);
    // An exact comparison is possible because a kinematic body is not moved by gravity at all.
    EXPECT_EQ(box->GetTransform().Position().y, 0) << "a held box does not fall";

    host->Set(GAME_STATE::PLAY);
    EXPECT_FALSE(box->GetComponent<engine::physics::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(ball->GetComponent<engine::physics::Rigidbody2D>()->IsKinematic());
    EXPECT_FALSE(area->ActiveSelf());
    EXPECT_TRUE(hole->GetComponent<engine::physics::Collider2D>()->IsTrigger());
    EXPECT_TRUE(magnet->ActiveSelf());
    Dog* dog = NewDog({5, 0});
    // Once the hole's collider is a trigger it no longer carries anything, and what enters it
    // dies.
    hole->GetComponent<ItemBlackHole>()->OnTriggerEnter2D(dog->GetComponent<engine::physics::Collider2D>());
    EXPECT_TRUE(dog->isDead);
}

TEST_F(HazardTest, TheFanBlowsOnlyInPlayAndItsWindPushesBodies) {
    // The wind box is 6 high and centred 3 above the fan, so it spans y from 0 to 6 and the crate
    // at y = 4 is inside it from the start. Only the inactive Wind object lets the crate fall at
    // first.
    engine::GameObject* fan =
        Make(R"({"name": "Fan", "children": [{"name": "Wind", "layer": 2, "components": [
        {"type": "BoxCollider2D", "size": [2, 6], "offset": [0, 3], "isTrigger": true},
        {"type": "WindArea", "force": [0, 40]}]}],
        "components": [{"type": "FanItem", "wind": {"$ref": "Wind"}}]})");
    engine::GameObject* crate = Make(R"({"name": "Crate", "components": [{"type": "Rigidbody2D", "mass": 1},
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})",
                                     {0, 4});
    world.Frame();
    engine::GameObject* wind = fan->GetTransform().Find("Wind")->GetGameObject();
    EXPECT_FALSE(wind->ActiveSelf());
    Run(0.3f);
    float falling = crate->GetComponent<engine::physics::Rigidbody2D>()->Velocity().y;
    EXPECT_LT(falling, -2) << "no wind while the player draws";
    host->Set(GAME_STATE::PLAY);
    EXPECT_TRUE(wind->ActiveSelf());
    Run(0.5f);
    // The push of 40 on a mass of 1 has to cancel the fall built up before play and then outweigh
    // gravity, so a clearly positive speed shows that the wind acts over the whole half second and
    // not as a single kick.
    EXPECT_GT(crate->GetComponent<engine::physics::Rigidbody2D>()->Velocity().y, 5)
        << "the wind lifts the crate";
}

} // namespace
