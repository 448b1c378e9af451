#pragma once
// Pointer and keyboard state for the current frame, polled by game code:
//
//   if (engine::input::GetMouseButtonDown(0)) StartStroke(engine::input::MousePosition());
//
// Pointer 0 is the mouse's left button, and the first finger on a touch screen. Positions are pixels of the
// 540×960 logical screen with the origin at the BOTTOM-LEFT corner and y up (whatever the window's size;
// the letterbox bars are outside 0..540 × 0..960). "Down" and "up" are true only in the frame the change
// happened; "held" from the down frame until the up frame (exclusive). Keys are named like SDL's key names,
// compared case-insensitively: "W", "Space", "Escape", "Return", "Left", "F1".
//
// The input system (input_system.h) fills this state at the start of each frame from SDL events and from a
// script; tests may feed it directly with the Feed functions.

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace engine::input {

/// True in the frame pointer `button` went down (0: primary pointer; 1: right, 2: middle mouse button).
bool GetMouseButtonDown(int button);
/// True while pointer `button` is held.
bool GetMouseButton(int button);
/// True in the frame pointer `button` went up.
bool GetMouseButtonUp(int button);
/// The pointer position in logical screen pixels, bottom-left origin (z is 0).
Vec3 MousePosition();
/// True when a touch screen (rather than a mouse) moved pointer 0 last.
bool PointerIsTouch();

/// True in the frame the key went down.
bool GetKeyDown(std::string_view key);
/// True while the key is held.
bool GetKey(std::string_view key);
/// True in the frame the key went up.
bool GetKeyUp(std::string_view key);
/// How far the mouse wheel turned this frame (y > 0: away from the player, which scrolls up).
Vec2 MouseScrollDelta();
/// True when any key or pointer button went down this frame.
bool AnyKeyDown();

// ---- feeding (the input system, scripts and tests) ----

/// Starts a new frame: clears the down and up flags, keeps what is held.
void NewFrame();
/// Pointer `button` pressed at a screen position.
void FeedPointerDown(Vec2 screen, int button = 0, bool touch = false);
/// Pointer moved to a screen position.
void FeedPointerMove(Vec2 screen, bool touch = false);
/// Pointer `button` released at a screen position.
void FeedPointerUp(Vec2 screen, int button = 0, bool touch = false);
/// The mouse wheel turned by `delta` notches this frame (added to any earlier turn of the frame).
void FeedScroll(Vec2 delta);
/// Key pressed (repeats while held are ignored).
void FeedKeyDown(std::string_view key);
/// Key released.
void FeedKeyUp(std::string_view key);
/// Forgets everything (nothing held, pointer at the origin).
void Reset();

} // namespace engine::input
