#pragma once
// SDL's silent drivers, forced before anything opens: no window, no sound device, and the software
// renderer, whose pixels are the same on every machine.

#include <SDL2/SDL.h>

#include <cstdlib>

namespace support {

/// Forces the dummy video and audio drivers and the software renderer.
inline void UseSilentDrivers() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The engine asks whether sound can go anywhere before it starts SDL's audio, and a driver named in
    // the environment is the player's way to say so; the hint alone is SDL's business.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
}

} // namespace support
