// The seesaw as it ships: held still while the player draws, even under a load; at PLAY the loaded end
// goes down about the pivot, which stays on its stand.

#include "actors_fixture.h"

#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/item_seesaw.h"

using engine::physics::HingeJoint2D;
using engine::physics::Rigidbody2D;
using game::actors::GAME_STATE;
using game::actors::ItemSeesaw;

using namespace actors_test;

namespace {

struct SeesawTest : ActorsTest {
    engine::GameObject* seesaw = nullptr;
    engine::GameObject* plank = nullptr;

    /// The shipped seesaw, its pivot at the origin.
    void Build() {
        auto prefab = engine::Resources::Load<engine::Prefab>("Items/Seesaw");
        ASSERT_TRUE(prefab);
        seesaw = engine::Instantiate(*prefab, engine::Vec3(0, 0, 0), 0, &host->GetTransform());
        ASSERT_NE(seesaw, nullptr);
        plank = seesaw->GetTransform().Find("Plank")->GetGameObject();
        ASSERT_NE(plank->GetComponent<ItemSeesaw>(), nullptr);
    }
    /// A crate dropped onto the plank `x` units from the pivot.
    engine::GameObject* Crate(float x) {
        return Make(R"({"name": "Crate", "components": [{"type": "Rigidbody2D", "mass": 1},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})",
                    {x, 0.6f});
    }
    float Angle() const { return plank->GetComponent<HingeJoint2D>()->JointAngle(); }
};

TEST_F(SeesawTest, ItHoldsStillWhileThePlayerDrawsAndTipsTowardsTheLoadAtPlay) {
    struct Case {
        float loadX;
        int sign; // the turn's sign once it tips: a load on the right turns it clockwise
    };
    for (Case c : {Case{1.6f, -1}, Case{-1.6f, +1}}) {
        SCOPED_TRACE(c.loadX);
        Build();
        world.Frame();
        host->Set(GAME_STATE::SETUP);
        engine::GameObject* crate = Crate(c.loadX);
        Run(1.0f);
        EXPECT_TRUE(plank->GetComponent<Rigidbody2D>()->IsKinematic());
        EXPECT_EQ(plank->GetTransform().Rotation(), 0) << "the load rests on a held plank";
        EXPECT_NEAR(crate->GetTransform().Position().y, 0.43f, 0.05f);

        host->Set(GAME_STATE::PLAY);
        Run(1.0f);
        EXPECT_FALSE(plank->GetComponent<Rigidbody2D>()->IsKinematic());
        EXPECT_NEAR(Angle(), c.sign * 25.0f, 2.0f) << "down to its limit";
        EXPECT_NEAR(plank->GetTransform().Position().x, 0, 0.03f) << "the pivot holds";
        EXPECT_NEAR(plank->GetTransform().Position().y, 0, 0.03f);
        host->Set(GAME_STATE::NONE);
        engine::Destroy(seesaw);
        engine::Destroy(crate);
        world.Frame();
    }
}

TEST_F(SeesawTest, ABalancedPlankStaysLevelInPlay) {
    Build();
    world.Frame();
    host->Set(GAME_STATE::SETUP);
    host->Set(GAME_STATE::PLAY);
    Run(1.0f);
    EXPECT_NEAR(Angle(), 0, 0.5f);
}

} // namespace
