#pragma once
// SDL's silent drivers, forced before anything opens: no window, no sound device, and the software
// renderer, whose pixels are the same on every machine.

#include <SDL2/SDL.h>

namespace support {

/// Forces the dummy video and audio drivers and the software renderer.
inline void UseSilentDrivers() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

} // namespace support
