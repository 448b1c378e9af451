/*
 * Plays input scripts, one JSON object per line, and checks what a component sees in its Update in
 * each frame. The fixture installs an input system and a Watcher that records the input state
 * under the current frame count; a test hands over a script, runs frames and looks up the record.
 * Script frames count from the moment the script is started, world frames from 1. The remaining
 * tests check that malformed lines and unsuitable files are refused with an error that names the
 * cause.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;
using namespace engine::input;

namespace {

// What a component saw in its Update, per frame.
struct Seen {
    bool down = false, held = false, up = false, key = false, keyHeld = false;
    Vec3 position;
};

struct Watcher : Component {
    // Points into the fixture and must be set before the first frame, because Update writes
    // through it unchecked.
    std::map<std::uint64_t, Seen>* seen = nullptr;
    // Different spellings of the key are queried, so both must match the script's "W".
    void Update() override {
        (*seen)[Time::FrameCount()] = {input::GetMouseButtonDown(0), input::GetMouseButton(0),
                                       input::GetMouseButtonUp(0),   input::GetKeyDown("w"),
                                       input::GetKey("W"),           input::MousePosition()};
    }
};

struct Scripted : ::testing::Test {
    World world;
    // Hides the engine's input namespace for unqualified use, but a name before :: is looked up
    // among namespaces and types only, so input::Reset() still finds the namespace.
    InputSystem input;
    std::map<std::uint64_t, Seen> seen;

    void SetUp() override {
        input::Reset();
        input.Install();
        GameObject::Create("Watcher")->AddComponent<Watcher>()->seen = &seen;
    }
    // With startNow false the script is installed but stays idle until Start is called on it. A
    // failed ASSERT only leaves this helper, not the calling test.
    void Play(const std::string& text, bool startNow = true) {
        std::string error;
        auto script = ScriptPlayer::Parse(text, "test.jsonl", error);
        ASSERT_TRUE(script) << error;
        input.SetScript(std::move(script), startNow);
    }
};

TEST_F(Scripted, PointerAndKeyLinesArriveOnTheirFrames) {
    Play(R"({"frame":0,"key":"W"}
{"frame":2,"pointer":"down","x":10,"y":20}
{"frame":3,"pointer":"move","x":15,"y":25,"space":"screen"}
{"frame":5,"pointer":"up","x":30,"y":40})");
    world.Frames(7);
    // World frames count from 1; script frame N plays in world frame N + 1 when started before the run.
    EXPECT_TRUE(seen[1].key);
    // A key line is a press of one frame: down and held in frame 1, no longer held in frame 2.
    EXPECT_TRUE(seen[1].keyHeld);
    EXPECT_FALSE(seen[2].keyHeld);
    EXPECT_FALSE(seen[2].down);
    EXPECT_TRUE(seen[3].down);
    EXPECT_TRUE(seen[3].held);
    // The line gives no "space", and its numbers arrive unchanged as screen coordinates.
    EXPECT_EQ(seen[3].position, (Vec3{10, 20, 0}));
    EXPECT_FALSE(seen[4].down);
    EXPECT_EQ(seen[4].position, (Vec3{15, 25, 0}));
    EXPECT_TRUE(seen[5].held);
    EXPECT_TRUE(seen[6].up);
    EXPECT_FALSE(seen[6].held);
    EXPECT_FALSE(seen[7].up);
    EXPECT_TRUE(input.Script()->Finished());
}

TEST_F(Scripted, StrokeLinesPressMoveAndReleaseAtFramesPerPoint) {
    // Three points at 2 frames each put the release at 1 + 3 * 2 = 7, one step after the last
    // point was reached.
    Play(R"({"frame":1,"stroke":[[1,1],[2,2],[3,3]],"space":"screen","framesPerPoint":2})");
    world.Frames(8);
    // down at script frame 1, moves at 3 and 5, up at 7 → world frames 2, 4, 6, 8.
    EXPECT_TRUE(seen[2].down);
    EXPECT_EQ(seen[2].position, (Vec3{1, 1, 0}));
    // Between points the pointer stays where it is; positions are not interpolated.
    EXPECT_EQ(seen[3].position, (Vec3{1, 1, 0}));
    EXPECT_EQ(seen[4].position, (Vec3{2, 2, 0}));
    EXPECT_EQ(seen[6].position, (Vec3{3, 3, 0}));
    EXPECT_TRUE(seen[7].held);
    EXPECT_TRUE(seen[8].up);
    EXPECT_EQ(seen[8].position, (Vec3{3, 3, 0}));
}

TEST_F(Scripted, WorldPointsGoThroughTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    // World points are converted by the camera that carries this tag.
    cam->SetTag("MainCamera");
    // Moving the camera off the origin makes a conversion that ignores its position fail.
    cam->GetTransform().SetPosition({1, 2, -10});
    auto* camera = cam->AddComponent<render::Camera>();
    Play(R"({"frame":0,"pointer":"down","x":2,"y":-1,"space":"world"})");
    world.Frame();
    Vec3 expected = camera->WorldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(seen[1].position.x, expected.x, 1e-3f);
    EXPECT_NEAR(seen[1].position.y, expected.y, 1e-3f);
    // The way back must return the script's own point, which checks both directions against each
    // other.
    Vec3 back = camera->ScreenToWorldPoint(seen[1].position);
    EXPECT_NEAR(back.x, 2, 1e-3f);
    EXPECT_NEAR(back.y, -1, 1e-3f);
}

TEST_F(Scripted, AScriptStartedLaterCountsFromItsStart) {
    Play(R"({"frame":0,"pointer":"down","x":5,"y":5}
{"frame":1,"pointer":"up","x":5,"y":5})",
         false);
    world.Frames(3);
    // Three frames pass without the script counting any, or frame 0 would already have played.
    EXPECT_FALSE(seen[1].down || seen[2].down || seen[3].down);
    ASSERT_EQ(InputSystem::Current(), &input);
    InputSystem::Current()->Script()->Start(); // e.g. when the level reaches SETUP during frame 3
    world.Frames(2);
    // Started after frame 3, so script frame 0 plays in world frame 4 and script frame 1 in world
    // frame 5.
    EXPECT_TRUE(seen[4].down);
    EXPECT_TRUE(seen[5].up);
}

TEST_F(Scripted, ClickLinesGoToTheClickHandler) {
    Play(R"({"frame":1,"click":"Canvas/Panel/Button"})");
    std::vector<std::pair<std::uint64_t, std::string>> clicks;
    // The handler holds clicks by reference, so no frame may play a click after that vector goes
    // out of scope.
    input.Script()->SetClickHandler(
        [&](const std::string& path) { clicks.emplace_back(Time::FrameCount(), path); });
    world.Frames(3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 2u);
    EXPECT_EQ(clicks[0].second, "Canvas/Panel/Button");
}

struct BadLine {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    const char* expected;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, AreRefusedWithTheLineAndTheReason) {
    std::string error;
    // A valid line and a blank one come first, so the bad line is number 3: blank lines are
    // accepted and still counted.
    auto script = ScriptPlayer::Parse(std::string("{\"frame\":0,\"key\":\"A\"}\n\n") + GetParam().text,
                                      "bad.jsonl", error);
    EXPECT_FALSE(script);
    EXPECT_NE(error.find("bad.jsonl:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Stroke points are numbered from 0, so the short second point is "stroke point 1". Coordinates
// are limited well below what a float can hold: 1e37 would fit, 1e39 would not, and even -2000000
// is refused. The two huge integers are the largest unsigned and signed 64-bit values, which would
// overflow once frames are added or multiplied.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScripts,
    ::testing::Values(
        BadLine{"badJson", "{\"frame\":1,", "not valid JSON"},
        BadLine{"noFrame", "{\"pointer\":\"down\",\"x\":1,\"y\":1}", "\"frame\""},
        BadLine{"negativeFrame", "{\"frame\":-1,\"key\":\"A\"}", "\"frame\""},
        BadLine{"unknownPhase", "{\"frame\":1,\"pointer\":\"tap\",\"x\":1,\"y\":1}", "\"pointer\""},
        BadLine{"missingY", "{\"frame\":1,\"pointer\":\"down\",\"x\":1}", "\"x\" and \"y\""},
        BadLine{"unknownSpace", "{\"frame\":1,\"pointer\":\"down\",\"x\":1,\"y\":1,\"space\":\"moon\"}",
                "\"space\""},
        BadLine{"emptyStroke", "{\"frame\":1,\"stroke\":[]}", "\"stroke\""},
        BadLine{"shortPoint", "{\"frame\":1,\"stroke\":[[1,1],[2]]}", "stroke point 1"},
        BadLine{"zeroFramesPerPoint", "{\"frame\":1,\"stroke\":[[1,1]],\"framesPerPoint\":0}",
                "\"framesPerPoint\""},
        BadLine{"unknownKind", "{\"frame\":1,\"jump\":true}", "expected one of"},
        BadLine{"farStrokePoint", "{\"frame\":1,\"stroke\":[[1e37,0],[0,0]]}",
                "stroke point 0 must be finite"},
        BadLine{"strokePointBeyondFloat", "{\"frame\":1,\"stroke\":[[0,0],[0,-1e39]]}", "stroke point 1"},
        BadLine{"pointerBeyondFloat", "{\"frame\":1,\"pointer\":\"down\",\"x\":1e39,\"y\":1}",
                "must be finite"},
        BadLine{"pointerFar", "{\"frame\":1,\"pointer\":\"move\",\"x\":0,\"y\":-2000000}", "must be finite"},
        BadLine{"hugeFrame", "{\"frame\":18446744073709551615,\"key\":\"A\"}", "\"frame\""},
        BadLine{"hugeFramesPerPoint",
                "{\"frame\":1,\"stroke\":[[1,1],[2,2]],\"framesPerPoint\":9223372036854775807}",
                "\"framesPerPoint\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFiles, AMissingFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(ScriptPlayer::Load("/nonexistent/solution.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/solution.jsonl"), std::string::npos);
}

TEST(ScriptFiles, ADirectoryOrAnEndlessDeviceIsRefused) {
    struct Case {
        const char* file;
        const char* expected;
    };
    // /dev/zero never reaches an end, so loading has to stop at the size limit instead of reading
    // until the end of the file.
    for (Case c : {Case{"/tmp", "is a directory"}, Case{"/dev/zero", "larger than 64 MB"}}) {
        std::string error;
        EXPECT_FALSE(ScriptPlayer::Load(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
