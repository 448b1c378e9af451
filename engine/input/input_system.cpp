#include "engine/input/input_system.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::input {
namespace {

InputSystem* g_current = nullptr;

// The one finger that is the pen: the first to touch, until it lifts. Any other finger is ignored.
struct Pen {
    bool down = false;
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    Vec2 last;
    bool Is(const SDL_TouchFingerEvent& f) const {
        return down && f.touchId == touch && f.fingerId == finger;
    }
};
Pen g_pen;

// SDL's y grows downward and the input state's y grows upward: on a 960-pixel-high screen, y 240
// becomes 720.
Vec2 FlipY(float x, float y) {
    return {x, static_cast<float>(render::Screen::Height()) - y};
}

// A finger's window-relative 0..1 position through the letterbox onto the logical screen.
Vec2 FingerToScreen(const SDL_TouchFingerEvent& f) {
    float sw = static_cast<float>(render::Screen::Width()), sh = static_cast<float>(render::Screen::Height());
    int ww = 0, wh = 0;
    SDL_Window* window = SDL_GetWindowFromID(f.windowID);
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // Without a usable window size the letterbox is unknown, so the fractions are applied to the
    // logical screen directly.
    if (ww <= 0 || wh <= 0) return FlipY(f.x * sw, f.y * sh);
    // For a 540×960 screen in a 1080×960 window, scale is min(2, 1) = 1 and ox is 270. A finger at
    // x 0.5 lands on (540 - 270) / 1 = 270, the centre; one at x 0 gives -270, inside the left
    // bar.
    float scale = std::min(ww / sw, wh / sh);
    float ox = (ww - sw * scale) / 2, oy = (wh - sh * scale) / 2;
    return FlipY((f.x * ww - ox) / scale, (f.y * wh - oy) / scale);
}

int Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // The Feed functions ignore -1, so extra mouse buttons have no effect.
        return -1;
    }
}

// Maps one SDL event into the input state (mouse, touch and keys).
void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            input::FeedPointerDown(
                FlipY(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                Button(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            input::FeedPointerUp(
                FlipY(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                Button(event.button.button));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input::FeedPointerMove(
                FlipY(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
        if (!g_pen.down) {
            g_pen = {true, event.tfinger.touchId, event.tfinger.fingerId, FingerToScreen(event.tfinger)};
            input::FeedPointerDown(g_pen.last, 0, true);
        }
        break;
    case SDL_FINGERMOTION:
        if (g_pen.Is(event.tfinger)) {
            g_pen.last = FingerToScreen(event.tfinger);
            input::FeedPointerMove(g_pen.last, true);
        }
        break;
    case SDL_FINGERUP:
        if (g_pen.Is(event.tfinger)) {
            g_pen.down = false;
            input::FeedPointerUp(FingerToScreen(event.tfinger), 0, true);
        }
        break;
    case SDL_MOUSEWHEEL: {
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input::FeedScroll(
            {static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
        break;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat) input::FeedKeyDown(SDL_GetKeyName(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        input::FeedKeyUp(SDL_GetKeyName(event.key.keysym.sym));
        break;
    default:
        break;
    }
}

} // namespace

InputSystem::InputSystem() {
    g_current = this;
    g_pen = {};
}

InputSystem* InputSystem::Current() {
    return g_current;
}

InputSystem::~InputSystem() {
    // A newer system may have taken over the pointer, and destroying an older one must not clear
    // it.
    if (g_current == this) g_current = nullptr;
    if (installed_ && World::Exists()) World::Current().RemoveSystem(this);
    if (render::Display* display = render::Display::Current()) display->SetEventsPumpedElsewhere(false);
}

void InputSystem::Install() {
    // Without a world, installed_ stays false, so a later call can still succeed.
    if (installed_ || !World::Exists()) return;
    World::Current().AddSystem(this);
    installed_ = true;
    // One pump per frame: SDL hands each event out once, so the display gets window events from here.
    if (render::Display* display = render::Display::Current()) display->SetEventsPumpedElsewhere(true);
}

void InputSystem::SetScript(std::unique_ptr<ScriptPlayer> script, bool startNow) {
    script_ = std::move(script);
    if (script_ && startNow) script_->Start();
}

void InputSystem::BeginFrame() {
    input::NewFrame();
    render::Display* display = render::Display::Current();
    if (display) display->SetEventsPumpedElsewhere(true);
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            bool closing = event.type == SDL_QUIT ||
                           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
            if (display && closing) display->RequestClose();
            // Losing and regaining focus is the desktop's way of sending the game to the background and back.
            // A window gains focus when it first opens too: that is no return, and must not reach the
            // app-open advertisement's gate a second after launch.
            if (event.type == SDL_WINDOWEVENT && World::Exists()) {
                const bool lost = event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
                const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // A window that loses focus hears no more of the finger on it: the pen lifts where it was.
                if (lost && g_pen.down) {
                    g_pen.down = false;
                    input::FeedPointerUp(g_pen.last, 0, true);
                }
                if ((lost && !inBackground_) || (gained && inBackground_)) {
                    inBackground_ = lost;
                    World::Current().NotifyPause(lost);
                }
            }
            HandleEvent(event);
        }
    }
    if (script_) script_->Feed();
}

} // namespace engine::input
