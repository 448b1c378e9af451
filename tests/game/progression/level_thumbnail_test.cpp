// Every shipped level has its own thumbnail, drawn from the level: its backdrop first, its dog at each
// spawn point, no two levels alike, and each map's backdrop its own. Reading one wakes nothing of the
// level, and the level list's entry shows it.

#include "app/register_all.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/level_thumbnail.h"
#include "tests/support/shipped_levels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using game::progression::LevelThumbnail;
using game::progression::LevelThumbnailFor;
using game::progression::ReadLevelThumbnail;

namespace {

struct LevelThumbnails : ::testing::Test {
    engine::World world;
    // Member order matters: physics is built from world, so world is declared first and is
    // destroyed last.
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    void SetUp() override {
        engine::Log::Clear();
        app::RegisterAllComponents();
    }
    // What a thumbnail shows, as text: each picture and where it sits, to the hundredth of a unit.
    static std::string Signature(const LevelThumbnail& t) {
        // The sprite's address stands for the picture, so signatures compare only within one run.
        // Centres are cut, not rounded, to hundredths: 1.259 becomes 125. Pieces count in drawing
        // order and their sizes do not enter.
        std::string s;
        for (const auto& p : t.pieces)
            s += std::to_string(reinterpret_cast<std::uintptr_t>(p.sprite.get())) + "@" +
                 std::to_string(static_cast<int>(p.center.x * 100)) + "," +
                 std::to_string(static_cast<int>(p.center.y * 100)) + ";";
        return s;
    }
};

TEST_F(LevelThumbnails, EveryLevelHasItsOwnPictureAndEachMapItsOwnBackdrop) {
    std::set<std::string> signatures;
    std::map<int, std::set<const void*>> backdrops;
    // Taken before the first level is read, so the last check fails on errors logged while
    // reading, whatever was logged earlier.
    const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
    for (const support::ShippedLevel& level : support::ShippedLevels()) {
        SCOPED_TRACE(level.Path());
        const LevelThumbnail* thumbnail = LevelThumbnailFor(level.Path());
        ASSERT_NE(thumbnail, nullptr);
        ASSERT_GE(thumbnail->pieces.size(), 4u);
        // The same pointer must come back, not merely an equal thumbnail.
        EXPECT_EQ(LevelThumbnailFor(level.Path()), thumbnail) << "kept after the first read";
        EXPECT_NEAR(thumbnail->viewHalfSize.x / thumbnail->viewHalfSize.y, 9.0f / 16.0f, 1e-4f);
        // The backdrop covers the whole view and is drawn first.
        const auto& back = thumbnail->pieces.front();
        EXPECT_GE(back.size.x, 2 * thumbnail->viewHalfSize.x - 0.01f);
        backdrops[level.map].insert(back.sprite.get());
        signatures.insert(Signature(*thumbnail));
    }
    // The set drops duplicates, so its size equals the number of levels only when every signature
    // differs.
    EXPECT_EQ(signatures.size(), support::ShippedLevels().size()) << "no two levels look the same";
    std::set<const void*> all;
    for (const auto& [map, sprites] : backdrops) {
        EXPECT_EQ(sprites.size(), 1u) << "map " << map << " keeps one backdrop";
        all.insert(sprites.begin(), sprites.end());
    }
    // With one sprite per map, a shared backdrop makes the union smaller than the map count: three
    // maps with two alike give 2 against 3.
    EXPECT_EQ(all.size(), backdrops.size()) << "each map's backdrop differs from the others'";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors);
}

TEST_F(LevelThumbnails, ReadingALevelWakesNothingAndLeavesNothingBehind) {
    // This reads directly, because LevelThumbnailFor may hand back a thumbnail kept from an
    // earlier read and then nothing would be exercised.
    auto thumbnail = ReadLevelThumbnail(support::ShippedLevels().front().Path());
    ASSERT_TRUE(thumbnail);
    // A frame runs first, so that anything the read had left in the world would have had its
    // chance to wake.
    world.Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<engine::render::SpriteRenderer>(true).empty());
    EXPECT_TRUE(engine::FindObjectsOfType<engine::physics::Rigidbody2D>(true).empty());
    // A path with no level behind it gives null, which callers have to check.
    EXPECT_EQ(ReadLevelThumbnail("Levels/Nowhere/Level0"), nullptr);
}

TEST_F(LevelThumbnails, TheEntryShowsTheThumbnailFittedAndOutlined) {
    const LevelThumbnail* thumbnail = LevelThumbnailFor(support::ShippedLevels().front().Path());
    ASSERT_NE(thumbnail, nullptr);
    auto* slot = engine::GameObject::Create("Picture")->AddComponent<engine::ui::RectTransform>();
    slot->sizeDelta = {400, 300};
    // The share of 0.8 leaves 320 by 240 of the 400 by 300 slot. A 9:16 picture is limited by
    // height there: 240 tall and 135 wide. Filling the width of 320 would need a height of about
    // 569.
    engine::GameObject* shown = game::progression::ShowLevelThumbnail(*thumbnail, *slot, 0.8f);
    ASSERT_NE(shown, nullptr);
    const auto* rect = shown->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(rect->sizeDelta.y, 240, 0.01f);
    EXPECT_NEAR(rect->sizeDelta.x, 240 * 9.0f / 16.0f, 0.01f);
    ASSERT_GT(shown->GetTransform().ChildCount(), 1);
    // The outline has to be child 0, ahead of the picture's pieces.
    EXPECT_EQ(shown->GetTransform().GetChild(0)->GetGameObject()->Name(), "Outline");
}

} // namespace
