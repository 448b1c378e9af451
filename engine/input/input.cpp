/*
 * Keeps one shared input state that the Feed functions write and the query functions read.
 * NewFrame must run before a frame's feeds, because it wipes the down and up flags and the scroll
 * that they set.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace engine::input {
namespace {

constexpr int kButtons = 3;

struct State {
    std::array<bool, kButtons> held{}, down{}, up{};
    Vec2 position;
    Vec2 scroll;
    bool touch = false;
    std::set<std::string> keysHeld, keysDown, keysUp;
};
State& S() {
    static State state;
    return state;
}

std::string Normalise(std::string_view key) {
    std::string out(key);
    // Taking unsigned char matters: tolower is undefined for negative char values. Both feeds and
    // queries pass through here, so "Space" and "SPACE" meet as "space".
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool Valid(int button) {
    return button >= 0 && button < kButtons;
}

} // namespace

bool GetMouseButtonDown(int button) {
    return Valid(button) && S().down[button];
}
bool GetMouseButton(int button) {
    return Valid(button) && S().held[button];
}
bool GetMouseButtonUp(int button) {
    return Valid(button) && S().up[button];
}
Vec3 MousePosition() {
    return S().position;
}
bool PointerIsTouch() {
    return S().touch;
}

bool GetKeyDown(std::string_view key) {
    return S().keysDown.count(Normalise(key)) != 0;
}
bool GetKey(std::string_view key) {
    return S().keysHeld.count(Normalise(key)) != 0;
}
bool GetKeyUp(std::string_view key) {
    return S().keysUp.count(Normalise(key)) != 0;
}
Vec2 MouseScrollDelta() {
    return S().scroll;
}
void FeedScroll(Vec2 delta) {
    S().scroll = S().scroll + delta;
}
bool AnyKeyDown() {
    const State& s = S();
    return !s.keysDown.empty() || std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}

// Held buttons and keys, the pointer position and the touch flag carry over.
void NewFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.scroll = {};
}

void FeedPointerDown(Vec2 screen, int button, bool touch) {
    // An unknown button is dropped whole, so its position is not recorded either.
    if (!Valid(button)) return;
    State& s = S();
    s.position = screen;
    s.touch = touch;
    // Only a change from released to held raises the flag. A press and release fed in one frame
    // leave down and up both true and held false.
    if (!s.held[button]) s.down[button] = true;
    s.held[button] = true;
}

void FeedPointerMove(Vec2 screen, bool touch) {
    S().position = screen;
    S().touch = touch;
}

void FeedPointerUp(Vec2 screen, int button, bool touch) {
    if (!Valid(button)) return;
    State& s = S();
    s.position = screen;
    s.touch = touch;
    if (s.held[button]) s.up[button] = true;
    s.held[button] = false;
}

void FeedKeyDown(std::string_view key) {
    State& s = S();
    std::string name = Normalise(key);
    // insert reports false for a key already held, so a repeated press raises no new down flag.
    if (s.keysHeld.insert(name).second) s.keysDown.insert(name);
}

void FeedKeyUp(std::string_view key) {
    State& s = S();
    std::string name = Normalise(key);
    if (s.keysHeld.erase(name)) s.keysUp.insert(name);
}

// Held input vanishes without an up flag.
void Reset() {
    S() = State{};
}

} // namespace engine::input
