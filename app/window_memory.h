#pragma once
// The desktop window opens where the player left it: its place and size are kept in the store, beside
// the game's settings, when a windowed run ends, and read when the next one opens its window.
//
//   engine::render::Display display({.headless = false, .placement = app::RememberedWindow()});
//   ... run ...
//   app::RememberWindow(display);   // before the store is flushed at exit

#include "engine/render/display.h"

#include <optional>

namespace app {

/// The window place the store remembers, or nullopt when it holds none (or a broken one).
std::optional<engine::render::WindowPlacement> RememberedWindow();
/// Keeps the display's window place in the store; nothing for a headless display or a minimised window.
void RememberWindow(const engine::render::Display& display);

} // namespace app
