// Touch plays like the mouse: the first level's solution stroke drawn with SDL finger events wins the
// level with the ink of the path it traced (and the pen scratches as it draws), and a second finger on the
// screen meanwhile changes nothing.

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "game/drawing/pd2_drawing_manager.h"
#include "tests/support/play_session.h"
#include "tests/support/silent_drivers.h"
#include "toolkit/sound_pen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using game::actors::GAME_STATE;

namespace {

struct Touch {
    Uint32 type;
    SDL_FingerID finger;
    engine::Vec2 screen; // logical pixels, origin bottom-left
};

// The finger events of one frame, pushed into SDL's queue as a touch screen would.
using Timeline = std::map<int, std::vector<Touch>>;

void Push(const Touch& t) {
    SDL_Event e{};
    e.type = t.type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = t.finger;
    e.tfinger.x = t.screen.x / static_cast<float>(engine::render::Screen::Width());
    e.tfinger.y = 1.0f - t.screen.y / static_cast<float>(engine::render::Screen::Height());
    SDL_PushEvent(&e);
}

// The first stroke of level 1's shipped solution, in world units, with its start frame and pace.
struct Stroke {
    int frame = 0, framesPerPoint = 1;
    std::vector<engine::Vec3> points;
};

Stroke SolutionStroke() {
    Stroke stroke;
    auto text = engine::Resources::ReadFile(std::string(INK_SOURCE_DIR) +
                                            "/assets/Levels/Map1/Level1.solution.jsonl");
    if (!text) return stroke;
    engine::Json line = engine::Json::parse(text->substr(0, text->find('\n')), nullptr, false);
    if (line.is_discarded()) return stroke;
    stroke.frame = line.value("frame", 0);
    stroke.framesPerPoint = line.value("framesPerPoint", 1);
    for (const auto& p : line["stroke"])
        stroke.points.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    return stroke;
}

struct Outcome {
    GAME_STATE state = GAME_STATE::NONE;
    int strokes = -1;
    float ink = -1;
    float traced = 0;  // the length of the path the pen finger followed, in world units
    int scratches = 0; // grains of the pen's sound played
};

struct TouchPlay : ::testing::Test {
    // Before the display: it must open nothing on this machine.
    struct Silent {
        Silent() { support::UseSilentDrivers(); }
    } silent;
    support::PlaySession session;
    engine::render::Display display{engine::render::DisplayDef{.headless = true}};

    // Plays level 1 with the solution stroke drawn by finger 1; `extra` adds other fingers' events.
    Outcome Play(const std::function<void(Timeline&, const std::vector<engine::Vec2>&)>& extra) {
        Outcome out;
        display.Install();
        if (!session.StartAt(1)) return out;
        engine::render::Camera* camera = engine::render::Camera::Main();
        Stroke stroke = SolutionStroke();
        if (!camera || stroke.points.empty()) return out;
        std::vector<engine::Vec2> screen;
        for (std::size_t i = 1; i < stroke.points.size(); ++i)
            out.traced += (stroke.points[i] - stroke.points[i - 1]).Magnitude();
        for (const engine::Vec3& p : stroke.points) {
            engine::Vec3 s = camera->WorldToScreenPoint(p);
            screen.push_back({s.x, s.y});
        }
        Timeline timeline;
        for (std::size_t i = 0; i < screen.size(); ++i)
            timeline[stroke.frame + static_cast<int>(i) * stroke.framesPerPoint].push_back(
                {static_cast<Uint32>(i == 0 ? SDL_FINGERDOWN : SDL_FINGERMOTION), 1, screen[i]});
        const int last = stroke.frame + static_cast<int>(screen.size()) * stroke.framesPerPoint;
        timeline[last].push_back({SDL_FINGERUP, 1, screen.back()});
        if (extra) extra(timeline, screen);
        for (int frame = 0; frame < 4000; ++frame) {
            if (auto found = timeline.find(frame); found != timeline.end())
                for (const Touch& t : found->second)
                    Push(t);
            session.world.Frame();
            auto* controller = support::PlaySession::Controller();
            if (frame > last && controller && controller->GameState() == GAME_STATE::WIN) break;
        }
        auto* manager = JX_PhysicsDraw2D::PD2_DrawingManager::Instance();
        auto* controller = support::PlaySession::Controller();
        if (controller) out.state = controller->GameState();
        if (toolkit::SoundPen* pen = toolkit::SoundPen::Instance()) out.scratches = pen->Grains();
        if (manager) {
            out.strokes = manager->DrawnCountCurrent();
            out.ink = manager->TotalLength();
        }
        return out;
    }
};

struct SecondFinger {
    const char* name;
    std::function<void(Timeline&, const std::vector<engine::Vec2>&)> add;
};

// Where a second finger goes meanwhile: nowhere, beside the stroke, across the screen, and lingering after
// the first lifts (its moves then must not start a stroke of their own).
const std::vector<SecondFinger> kSecondFingers = {
    {"none", [](Timeline&, const auto&) {}},
    {"taps beside the stroke",
     [](Timeline& t, const auto&) {
         t[12].push_back({SDL_FINGERDOWN, 2, {80, 300}});
         t[14].push_back({SDL_FINGERUP, 2, {80, 300}});
     }},
    {"drags across the screen while the stroke is drawn",
     [](Timeline& t, const auto&) {
         t[10].push_back({SDL_FINGERDOWN, 2, {500, 900}});
         for (int i = 1; i <= 30; ++i)
             t[10 + i * 2].push_back({SDL_FINGERMOTION, 2, {500.0f - i * 14.0f, 900.0f - i * 20.0f}});
         t[80].push_back({SDL_FINGERUP, 2, {80, 300}});
     }},
    {"stays down after the pen lifts and keeps moving",
     [](Timeline& t, const auto& s) {
         t[20].push_back({SDL_FINGERDOWN, 2, s.front()});
         for (int i = 0; i < 40; ++i)
             t[100 + i * 2].push_back({SDL_FINGERMOTION, 2, {s.front().x + i * 5.0f, s.front().y + 40}});
         t[190].push_back({SDL_FINGERUP, 2, s.front()});
     }},
};

struct SecondFingerPlay : TouchPlay, ::testing::WithParamInterface<SecondFinger> {};

TEST_P(SecondFingerPlay, TheFirstFingerAloneDrawsTheWinningStroke) {
    Outcome run = Play(GetParam().add);
    EXPECT_EQ(run.state, GAME_STATE::WIN);
    EXPECT_EQ(run.strokes, 1);
    // The pen trails the finger a little; a second finger moving it would add or take whole units of ink.
    EXPECT_NEAR(run.ink, run.traced, 0.05f * run.traced);
    // The pen scratched while it drew: about once per 0.3 units of ink.
    EXPECT_GE(run.scratches, static_cast<int>(run.ink / 0.3f) - 2);
    EXPECT_LE(run.scratches, static_cast<int>(run.ink / 0.3f) + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondFingerPlay, ::testing::ValuesIn(kSecondFingers));

} // namespace
