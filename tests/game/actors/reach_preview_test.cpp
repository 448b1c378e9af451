// The shipped fan and black hole show how far they reach while the player draws: a faint picture with no
// shape of its own, covering the area that acts at PLAY, which takes over from it then.

#include "actors_fixture.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"

#include <cmath>

using game::actors::GAME_STATE;

using namespace actors_test;

namespace {

struct ReachPreviewTest : ActorsTest {};

TEST_F(ReachPreviewTest, TheFanAndTheBlackHoleShowTheirReachOnlyWhileThePlayerDraws) {
    struct Case {
        const char* prefab;
        const char* preview;
        const char* area; // the child that acts at PLAY
    };
    for (Case c : {Case{"Items/Fan", "WindPreview", "Wind"}, Case{"Items/BlackHole", "Reach", "Magnet"}}) {
        SCOPED_TRACE(c.prefab);
        host->Set(GAME_STATE::NONE);
        auto prefab = engine::Resources::Load<engine::Prefab>(c.prefab);
        ASSERT_TRUE(prefab);
        engine::GameObject* item =
            engine::Instantiate(*prefab, engine::Vec3(0, 0, 0), 0, &host->GetTransform());
        ASSERT_NE(item, nullptr);
        world.Frame(); // the fan sets itself up when it starts
        host->Set(GAME_STATE::SETUP);
        engine::GameObject* preview = item->GetTransform().Find(c.preview)->GetGameObject();
        engine::GameObject* area = item->GetTransform().Find(c.area)->GetGameObject();
        EXPECT_TRUE(preview->ActiveInHierarchy());
        EXPECT_FALSE(area->ActiveInHierarchy());
        EXPECT_EQ(preview->GetComponent<engine::physics::Collider2D>(), nullptr) << "a picture, not a force";
        auto* picture = preview->GetComponent<engine::render::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->sprite);

        // The picture covers the area that acts at PLAY (within a tenth of a unit).
        const engine::Vec2 size = picture->sprite->WorldSize();
        if (auto* box = area->GetComponent<engine::physics::BoxCollider2D>()) {
            EXPECT_NEAR(size.x, box->Size().x, 0.1f);
            EXPECT_NEAR(size.y, box->Size().y, 0.1f);
        } else if (auto* circle = area->GetComponent<engine::physics::CircleCollider2D>()) {
            EXPECT_NEAR(0.5f * size.x * 143.0f / 150.0f, circle->Radius(), 0.1f);
        } else {
            ADD_FAILURE() << "no area collider";
        }
        EXPECT_NEAR(preview->GetTransform().Position().y, area->GetTransform().Position().y, 1e-4f);

        host->Set(GAME_STATE::PLAY);
        EXPECT_FALSE(preview->ActiveInHierarchy());
        EXPECT_TRUE(area->ActiveInHierarchy());
        engine::Destroy(item);
        world.Frame();
    }
}

} // namespace
