#pragma once
// Internal to engine/render: the SDL_image functions for bitmap pictures and screenshots, looked up when
// the first one is read or written. A run that needs neither never maps SDL_image and its decoders.

#include <SDL2/SDL_image.h>

namespace engine::render::detail {

/// SDL_image's entry points the module uses.
struct ImageApi {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

/// The functions, loading SDL_image on the first call; nullptr (with one error logged) when it cannot be.
const ImageApi* LoadImageLibrary();

} // namespace engine::render::detail
