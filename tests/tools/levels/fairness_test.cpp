// The fairness rules on planted levels: each rule breaks on its own fixture and a fair level breaks none.

#include "engine/core/fields.h"
#include "tests/support/asset_root.h"
#include "tools/levels/fairness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A level whose play area reaches 8 units above and below y = 0 (framed above the banner, which covers
// y < -8; the HUD covers y > 5.32): ground whose top is at `groundTop`, a dog standing on it, a hive
// at `hiveY`, magma at `magmaY`, and a hint of `hintStrokes` strokes along the solution's first ones.
std::string Level(float groundTop, float hiveY, float magmaY, int hintStrokes) {
    // Hint stroke i runs at y = i, from a pointer at x = -1 to a waypoint at x = 1. These are the
    // ends of the solution's stroke i in Judge, so the hint differs from the solution only in its
    // number of strokes.
    std::string hints, refs;
    for (int i = 0; i < hintStrokes; ++i) {
        const std::string n = std::to_string(i + 1), y = std::to_string(i);
        refs +=
            std::string(i ? "," : "") + R"({"$ref": "Hint/Stroke)" + n + R"(", "component": "HintObject"})";
        hints += std::string(i ? "," : "") + R"({"name": "Stroke)" + n +
                 R"(", "components": [{"type": "HintObject", "pointer": {"$ref": "Hint/Stroke)" + n +
                 R"(/Pointer"}}], "children": [{"name": "Pointer", "transform": {"position": [-1, )" + y +
                 R"(]}, "components": [{"type": "PathTween", "waypoints": [[1, )" + y + R"(]]}]}]})";
    }
    // The ground box is 1 high and placed by its centre, hence the 0.5 taken off: a top of -6.5
    // puts the centre at -7. The dog's 0.55 is added to the same top, so it moves with the ground.
    return R"({"name": "Level1", "components": [{"type": "LevelController", "data": {"star3": 50}}], "children": [
        {"name": "Ground1", "tag": "Ground", "transform": {"position": [0, )" +
           std::to_string(groundTop - 0.5f) +
           R"(]}, "components": [{"type": "BoxCollider2D", "size": [9, 1]}]},
        {"name": "DogSpawn1", "transform": {"position": [0, )" +
           std::to_string(groundTop + 0.55f) +
           R"(]}, "components": [{"type": "DogSpawn"}]},
        {"name": "Beehive1", "transform": {"position": [-2, )" +
           std::to_string(hiveY) +
           R"(]}, "components": [{"type": "Beehive"}]},
        {"name": "Magma1", "transform": {"position": [2, )" +
           std::to_string(magmaY) +
           R"(]}, "components": [{"type": "ItemMagma"}]},
        {"name": "Hint", "components": [{"type": "HintLevel", "hintObjects": [)" +
           refs + R"(]}], "children": [)" + hints + "]}]}";
}

// Plants a level, loads it and judges it with a fixed two-stroke solution. The tests vary only the
// level and what happened when the finger paused.
struct Fairness : ::testing::Test {
    support::AssetRoot root;

    // Each call writes to the same path and reloads, so one test can judge several levels in turn.
    // The default arguments describe a paused run that wins with 2 units of ink.
    engine::Json Judge(const std::string& level, float pausedInk = 2, bool pausedWon = true) {
        root.Write("Levels/Planted/Level1.json", level);
        std::string error;
        doc = levels::LevelDocument::Load("Levels/Planted/Level1", error);
        EXPECT_TRUE(doc) << error;
        levels::FairnessInput in;
        // The input holds a plain pointer into the fixture's doc. A failed load is recorded above
        // without ending the function, so the empty optional has to become a null pointer here.
        in.doc = doc ? &*doc : nullptr;
        in.deciding = {"ItemMagma"};
        in.solution = {{{-1, 0}, {1, 0}}, {{-1, 1}, {1, 1}}};
        in.ink = 6;
        in.star3 = 50; // 3 stars up to 3 units used
        in.pausedWon = pausedWon;
        in.pausedInk = pausedInk;
        return levels::Fairness(in);
    }
    static std::vector<std::string> Broken(const engine::Json& report) {
        return report["broken"].get<std::vector<std::string>>();
    }
    // Kept in the fixture so that the document outlives the input pointing at it. The next Judge
    // call replaces it.
    std::optional<levels::LevelDocument> doc;
};

TEST_F(Fairness, AFairLevelBreaksNoRule) {
    // Three stars allow 3 units and the paused run uses 2, which gives the slack of 1 checked
    // below.
    const engine::Json report = Judge(Level(-6.5f, 3, -4, 2));
    EXPECT_TRUE(Broken(report).empty()) << report.dump();
    EXPECT_NEAR(report["slack"].get<float>(), 1.0f, 1e-5f);
    EXPECT_TRUE(Broken(Judge(Level(-7.9f, 4.7f, -7.5f, 2))).empty()) << "just inside the play area";
}

TEST(Framing, ThePlayAreaEndsOnTheBannerAndTheHudCoversTheTop) {
    // A banner of 1/16 leaves 15/16 of the view for the 16 units of play, so the view is 17.067
    // units high. The HUD takes 302/1920 of that, 2.684 units, and ends at 8 - 2.684 = 5.316.
    // Without a banner it takes 2.517 and ends at 5.483.
    const levels::ScreenBands bands = levels::BandsFor(8, 1.0f / 16);
    EXPECT_NEAR(bands.bannerTop, -8.0f, 1e-4f);
    EXPECT_NEAR(bands.hudBottom, 5.316f, 1e-3f);
    EXPECT_NEAR(levels::BandsFor(8, 0).hudBottom, 8 - 16 * 302 / 1920.0f, 1e-4f) << "no banner, no zoom";
}

TEST_F(Fairness, EachRuleBreaksOnItsOwn) {
    struct Case {
        std::string level;
        float pausedInk;
        bool pausedWon;
        std::string rule;
    };
    // The limits are close to the fair values above: a ground top of -7.9 passes and -8.0 breaks.
    // The hive passes at 4.7 and breaks at 4.8, although the HUD ends at 5.316, so more than the
    // hive's centre counts. Ink of 2.8 leaves 3 - 2.8 = 0.2 of slack.
    const Case cases[] = {
        {Level(-8.0f, 3, -4, 2), 2, true, "ground Ground1 hides under the banner"},
        {Level(-6.5f, 3, -8.4f, 2), 2, true, "Magma1 (ItemMagma) decides the level under the banner"},
        {Level(-6.5f, 4.8f, -4, 2), 2, true, "hive Beehive1 sits under the HUD"},
        {Level(-6.5f, 3, -4, 2), 2.8f, true, "3 stars keep 0.200 ink of slack (needs 0.25)"},
        {Level(-6.5f, 3, -4, 2), 2, false, "the solution loses when the finger pauses before each lift"},
        {Level(-6.5f, 3, -4, 1), 2, true, "the hint shows 1 of the solution's 2 strokes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The list must hold exactly this one rule, so a planted fault that also trips a
        // neighbouring rule fails the case.
        EXPECT_EQ(Broken(Judge(c.level, c.pausedInk, c.pausedWon)), std::vector<std::string>{c.rule});
    }
}

} // namespace
