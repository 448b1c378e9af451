#pragma once
// The SDL handles behind the render module's public types. Only the module's own sources include this:
// outside engine/render no SDL type is visible.

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <SDL2/SDL.h>

#include <vector>

namespace engine::render {

/// The SDL renderer a Renderer draws with (owned by the display) and its vertex scratch space.
struct Renderer::Native {
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Vertex> scratch;
};

/// The SDL texture behind a Texture.
struct Texture::Native {
    SDL_Texture* texture = nullptr;
};

namespace detail {

/// The SDL texture of `texture`; nullptr without one or once it is stale.
inline SDL_Texture* NativeTexture(const Texture* texture) {
    const Texture::Native* native = texture ? texture->GetNative() : nullptr;
    return native ? native->texture : nullptr;
}

} // namespace detail
} // namespace engine::render
