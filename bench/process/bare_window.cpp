// The yardstick for the game's start-up and memory: a bare SDL program that opens the same window on
// the renderer the game would pick (SDL's software renderer on a machine without a GPU render node or
// with LIBGL_ALWAYS_SOFTWARE, as the game's display does; SDL_RENDER_DRIVER still decides), names it
// on stderr ("renderer: software"), presents one cleared frame, says so on stderr and keeps presenting
// for the number of frames given (default 1).

#include "engine/render/gpu_probe.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The game's rule for its renderer: a yardstick on another renderer measures the renderer.
void PickTheGamesRenderer() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !engine::render::OpenGlWouldBeSoftware()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    PickTheGamesRenderer();
    SDL_Window* window = SDL_CreateWindow("Inkguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window
                                 ? SDL_CreateRenderer(window, -1,
                                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                          SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "renderer: %s\n", info.name ? info.name : "?");
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 237, 230, 209, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frame == 0) std::fprintf(stderr, "first frame presented\n");
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
