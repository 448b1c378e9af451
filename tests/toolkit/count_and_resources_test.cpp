/*
 * Drives RWController's counting text frame by frame and checks the strings it shows and the times
 * it reports completion, then checks that ResourceAsset retries a failed load and keeps a
 * successful one. The CountInt fixture supplies a world, a text object and a reference to it;
 * calls to world.Frame advance a count, and the tests read its progress from the fake text.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "tests/support/asset_root.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/resource_asset.h"
#include "toolkit/rw_controller.h"

#include <string>

using toolkit::ResourceAsset;

namespace toolkit_test {
namespace {

using RW::Tools::RWController;

class CountInt : public ::testing::Test {
protected:
    // Declared first, so the world exists when the next initializer creates its object.
    engine::World world;
    FakeText* text = engine::GameObject::Create("Text")->AddComponent<FakeText>();
    engine::Ref<RW::Tools::ITextTarget> target{text, text};
};

TEST_F(CountInt, CountsUpToTheCapInTheExpectedTimeAndEndsOnTheCompletionText) {
    int completed = 0, frames = 0;
    // Adding 100 in 2 seconds is 50 per second, but the cap of 80 ends the count after 1.6
    // seconds, or 96 frames.
    RWController::CountIntVariable(
        0, 100, 80, 2, target, "", "/80", [&] { ++completed; }, nullptr, "MAX");
    EXPECT_EQ(text->shown.front(), "0/80");
    // The bound of 300 frames ends the loop even if completion never comes.
    while (completed == 0 && frames < 300) {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(frames / 60.0, 1.6, 2.0 / 60); // 80 at 50 per second
    EXPECT_EQ(text->text, "MAX");
    // The last entry is the completion text, so the capped count is the one before it. The loop
    // below leaves that last entry out too, since std::stoi throws on text without a number.
    EXPECT_EQ(text->shown[text->shown.size() - 2], "80/80");
    for (std::size_t i = 1; i + 1 < text->shown.size(); ++i)
        EXPECT_GE(std::stoi(text->shown[i]), std::stoi(text->shown[i - 1])) << "the count never goes back";
}

TEST_F(CountInt, ACountBelowTheCapKeepsItsNumberAndANegativeAddEndsAtOnce) {
    int completed = 0;
    // 10 + 5 stays below 100, so the completion text is not used. Half a second is 30 frames, and
    // 40 leave a margin.
    RWController::CountIntVariable(
        10, 5, 100, 0.5f, target, "x", "", [&] { ++completed; }, nullptr, "MAX");
    world.Frames(40);
    EXPECT_EQ(text->text, "x15");
    EXPECT_EQ(completed, 1);
    RWController::CountIntVariable(10, -5, 100, 1, target, "", "", [&] { ++completed; });
    // No frame has run since the call, so the callback came from inside it.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(text->text, "10");
}

TEST_F(CountInt, TheCountStopsWhenItsTextGoesAwayAndAMissingTextDoesNothing) {
    int completed = 0;
    RWController::CountIntVariable(0, 10, 10, 1, target, "", "", [&] { ++completed; });
    world.Frames(5);
    engine::Destroy(text->GetGameObject());
    // Two seconds, twice the length of the count, pass without a completion.
    world.Frames(120);
    EXPECT_EQ(completed, 0);
    RWController::CountIntVariable(0, 10, 10, 1, engine::Ref<RW::Tools::ITextTarget>(), "", "",
                                   [&] { ++completed; });
    world.Frames(120);
    EXPECT_EQ(completed, 0);
}

TEST_F(CountInt, OnlyTheFirstControllerSurvives) {
    RWController& first = RWController::Instance();
    auto* second = engine::GameObject::Create("Second")->AddComponent<RWController>();
    engine::Ref<RWController> secondRef(second);
    world.Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(RWController::instance.Get(), &first);
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Empty"));
    EXPECT_TRUE(RWController::instance);
}

TEST(ResourceAsset, LoadsOnFirstUseAndRetriesWhileMissing) {
    support::AssetRoot assets{support::AssetRoot::Behind::Nothing};
    engine::Log::SetEcho(false);
    ResourceAsset<engine::TextAsset> config("Config/ConfigSDK");
    EXPECT_FALSE(config.Value());
    assets.Write("Config/ConfigSDK.json", R"({"sdkConfig": {}})");
    std::shared_ptr<engine::TextAsset> loaded = config.Value();
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded->text.find("sdkConfig"), std::string::npos);
    // The same pointer comes back, so a successful load is kept while the earlier miss was not.
    EXPECT_EQ(config.Value(), loaded);
    engine::Log::SetEcho(true);
}

} // namespace
} // namespace toolkit_test
