// Every level of the shipped catalogue drawn in the headless software renderer while its solution plays,
// the swarm out: a picture that is missing or cannot be read, or any error logged on the way, fails it.

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/support/asset_root.h"
#include "tests/support/gameplay_fixture.h"
#include "tests/support/log_lines.h"
#include "tests/support/shipped_levels.h"
#include "tests/support/silent_drivers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

using game::actors::GAME_STATE;

namespace game_test {
namespace {

using ::testing::IsEmpty;

class LevelDrawing : public GameplayFixture {
protected:
    LevelDrawing() { support::UseSilentDrivers(); }

    /// Starts `level`, plays its solution into PLAY and draws the first 2.5 s of play, a frame each frame.
    void DrawInPlay(int level) {
        ASSERT_TRUE(display.Ok()) << display.Error();
        display.Install();
        ASSERT_TRUE(StartAt(level));
        ASSERT_TRUE(PlayScript("solution"));
        ASSERT_TRUE(RunUntil(GAME_STATE::PLAY, 600));
        world.Frames(150);
    }

    /// What went wrong with the pictures, one line a fault: errors logged, resources not found, and
    /// renderers or images showing the placeholder of a picture that could not be read.
    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error ||
                line.text.find("Resource not found") != std::string::npos)
                faults.push_back(line.text);
        for (engine::render::SpriteRenderer* r : engine::FindObjectsOfType<engine::render::SpriteRenderer>())
            if (r->sprite && r->sprite->IsPlaceholder())
                faults.push_back("placeholder picture on " + r->GetGameObject()->Name());
        for (engine::ui::Image* image : engine::FindObjectsOfType<engine::ui::Image>())
            if (image->sprite && image->sprite->IsPlaceholder())
                faults.push_back("placeholder picture on " + image->GetGameObject()->Name());
        return faults;
    }

    /// How many different colours the last frame holds.
    std::size_t Colours() {
        int w = 0, h = 0;
        const std::vector<std::uint32_t> pixels = display.ReadPixels(w, h);
        return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
    }

    support::LogCapture log;
    engine::render::Display display{engine::render::DisplayDef{.headless = true}};
};

class ShippedLevelDrawing : public LevelDrawing,
                            public ::testing::WithParamInterface<support::ShippedLevel> {};

TEST_P(ShippedLevelDrawing, DrawsEveryPictureWithoutAnError) {
    DrawInPlay(GetParam().number);
    EXPECT_GT(Colours(), 16u) << "the level is on screen";
    EXPECT_THAT(Faults(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelDrawing, ::testing::ValuesIn(support::ShippedLevels()),
                         support::LevelNamer{});

// The check itself, on the first level with its pictures tampered with: the first picture its document
// names is made missing, every other one it names is torn.
TEST_F(LevelDrawing, ATornPictureAndAMissingOneAreBothFaults) {
    ASSERT_FALSE(support::ShippedLevels().empty());
    const support::ShippedLevel& level = support::ShippedLevels().front();
    auto document = engine::Resources::ReadFile(support::ShippedLevelFile(level));
    ASSERT_TRUE(document);
    std::vector<std::string> pictures;
    const std::regex reference(R"re("sprite": *"([^"]+)")re");
    for (auto it = std::sregex_iterator(document->begin(), document->end(), reference);
         it != std::sregex_iterator(); ++it)
        if (std::find(pictures.begin(), pictures.end(), (*it)[1].str()) == pictures.end())
            pictures.push_back((*it)[1].str());
    ASSERT_GE(pictures.size(), 2u) << level.Path() << " names too few pictures to tamper with";
    const std::string missing = "\"" + pictures.front() + "\"";
    document->replace(document->find(missing), missing.size(), "\"Sprites/NoSuchPicture\"");
    support::AssetRoot assets;
    assets.Write(level.Path() + ".json", *document);
    for (std::size_t i = 1; i < pictures.size(); ++i)
        assets.Write(pictures[i] + ".svg", "<svg torn");
    engine::Log::SetEcho(false);
    DrawInPlay(level.number);
    engine::Log::SetEcho(true);
    const std::vector<std::string> faults = Faults();
    EXPECT_THAT(faults, ::testing::Contains(::testing::HasSubstr("Sprites/NoSuchPicture")));
    EXPECT_THAT(faults, ::testing::Contains(::testing::HasSubstr(pictures.back() + ".svg")));
    EXPECT_THAT(faults, ::testing::Contains(::testing::StartsWith("placeholder picture on ")));
}

} // namespace
} // namespace game_test
