#pragma once
// The logical screen the game is laid out for: 540×960 pixels, portrait, origin at the bottom-left corner
// with y up, like world coordinates. The window letterboxes this screen at any size, so
// game code never sees the window's real pixels. Tests may change the size to check other aspects.

#include "engine/core/math.h"

namespace engine::render::Screen {

/// The default logical width in pixels.
inline constexpr int kDefaultWidth = 540;
/// The default logical height in pixels.
inline constexpr int kDefaultHeight = 960;

/// Logical width in pixels.
int Width();
/// Logical height in pixels.
int Height();
/// Changes the logical size (the display keeps it at 540×960; tests try other aspects).
void SetSize(int width, int height);

} // namespace engine::render::Screen
