/*
 * Feeds made-up SDL events through the queue and checks the input state that game code reads. Push
 * only queues an event; world.Frame() lets the installed input system take it in, so every check
 * follows a frame. Mouse and touch both drive pointer 0, whose position is in pixels with y
 * growing upwards on a 540 by 960 screen. Down and up are reported for one frame, while held lasts
 * from press to release.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "tests/support/silent_drivers.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::input;

namespace {

struct SdlInput : ::testing::Test {
    // Members are built before this body runs, so the silent drivers are in place for the Install
    // calls in SetUp.
    SdlInput() { support::UseSilentDrivers(); }
    World world;
    render::Display display{render::DisplayDef{.headless = true}};
    InputSystem input;
    void SetUp() override {
        // Input state is read through free functions and not from the fixture, so what an earlier
        // test left held is cleared first.
        input::Reset();
        display.Install();
        input.Install();
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for moves, button for presses and releases.
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

TEST_F(SdlInput, MouseIsPointerZeroWithTheOriginBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)); // SDL counts y from the top
    world.Frame();
    EXPECT_TRUE(input::GetMouseButtonDown(0));
    EXPECT_TRUE(input::GetMouseButton(0));
    // Flipped from SDL's top-left origin: 960 - 60 = 900.
    EXPECT_EQ(input::MousePosition(), (Vec3{100, 900, 0}));
    Push(Mouse(SDL_MOUSEMOTION, 110, 70));
    world.Frame();
    EXPECT_FALSE(input::GetMouseButtonDown(0));
    EXPECT_TRUE(input::GetMouseButton(0));
    EXPECT_EQ(input::MousePosition(), (Vec3{110, 890, 0}));
    Push(Mouse(SDL_MOUSEBUTTONUP, 110, 70));
    world.Frame();
    EXPECT_TRUE(input::GetMouseButtonUp(0));
    EXPECT_FALSE(input::GetMouseButton(0));
    // A frame without new events ends the one-frame release report.
    world.Frame();
    EXPECT_FALSE(input::GetMouseButtonUp(0));
}

TEST_F(SdlInput, TouchMapsOntoPointerZero) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    world.Frame();
    EXPECT_TRUE(input::GetMouseButtonDown(0));
    EXPECT_TRUE(input::PointerIsTouch());
    // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270, and with y flipped
    // (1 - 0.25) * 960 = 720.
    EXPECT_NEAR(input::MousePosition().x, 270, 1e-3f);
    EXPECT_NEAR(input::MousePosition().y, 720, 1e-3f);
    SDL_Event other = e; // a second finger does not move pointer 0
    other.tfinger.fingerId = 4;
    other.type = SDL_FINGERUP;
    Push(other);
    world.Frame();
    EXPECT_TRUE(input::GetMouseButton(0));
    e.type = SDL_FINGERUP;
    Push(e);
    world.Frame();
    EXPECT_TRUE(input::GetMouseButtonUp(0));
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(SdlInput, OnlyThePenFingerMovesPointerZero) {
    // This finger becomes the pen, known by its touch device and finger number together.
    Push(Finger(SDL_FINGERDOWN, 1, 3, 0.5f, 0.5f));
    world.Frame();
    // The same finger number on another touch screen, and a second finger here, are other fingers.
    Push(Finger(SDL_FINGERDOWN, 2, 3, 0.1f, 0.1f));
    Push(Finger(SDL_FINGERMOTION, 2, 3, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERDOWN, 1, 4, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERMOTION, 1, 4, 0.8f, 0.8f));
    world.Frame();
    // Still at the pen's own position, 0.5 * 540 and 0.5 * 960, after four events from other
    // fingers.
    EXPECT_NEAR(input::MousePosition().x, 270, 1e-3f);
    EXPECT_NEAR(input::MousePosition().y, 480, 1e-3f);
    Push(Finger(SDL_FINGERUP, 1, 4, 0.8f, 0.8f));
    world.Frame();
    EXPECT_TRUE(input::GetMouseButton(0));
    Push(Finger(SDL_FINGERMOTION, 1, 3, 0.25f, 0.75f));
    world.Frame();
    // The pen itself still moves the pointer: 0.25 * 540 = 135, and (1 - 0.75) * 960 = 240.
    EXPECT_NEAR(input::MousePosition().x, 135, 1e-3f);
    EXPECT_NEAR(input::MousePosition().y, 240, 1e-3f);
}

TEST_F(SdlInput, LosingFocusLiftsThePen) {
    Push(Finger(SDL_FINGERDOWN, 1, 3, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERMOTION, 1, 3, 0.25f, 0.5f));
    world.Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus); // the finger's lift goes to the window that now has focus, never to us
    world.Frame();
    // No finger-up event was pushed; losing focus alone ends the press, which would otherwise stay
    // held for good.
    EXPECT_TRUE(input::GetMouseButtonUp(0));
    EXPECT_FALSE(input::GetMouseButton(0));
    EXPECT_NEAR(input::MousePosition().x, 135, 1e-3f); // lifted where it was
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    world.Frame();
    // The next touch is a new pen, whichever finger it is.
    Push(Finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.5f));
    world.Frame();
    EXPECT_TRUE(input::GetMouseButtonDown(0));
}

TEST_F(SdlInput, KeysReportDownHeldAndUpByName) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    Push(e);
    world.Frame();
    EXPECT_TRUE(input::GetKeyDown("Space"));
    // Key names are matched without regard to case.
    EXPECT_TRUE(input::GetKey("space"));
    EXPECT_TRUE(input::AnyKeyDown());
    e.key.repeat = 1; // auto-repeat is not a new press
    Push(e);
    world.Frame();
    EXPECT_FALSE(input::GetKeyDown("Space"));
    EXPECT_TRUE(input::GetKey("Space"));
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    Push(e);
    world.Frame();
    EXPECT_TRUE(input::GetKeyUp("Space"));
    EXPECT_FALSE(input::GetKey("Space"));
}

// SDL has a single event queue, so an event that is no use to input must not be swallowed there:
// the window close has to end up as a quit request on the world.
TEST_F(SdlInput, WindowCloseStillReachesTheDisplay) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
    world.Frame();
    EXPECT_TRUE(world.QuitRequested());
}

} // namespace
