#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/detail/texture_generation.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace detail {
namespace {
std::uint64_t g_live = 0;
std::uint64_t g_next = 0;
} // namespace
std::uint64_t RendererGeneration() {
    return g_live;
}
std::uint64_t BeginRendererGeneration() {
    return g_live = ++g_next;
}
void EndRendererGeneration() {
    g_live = 0;
}
} // namespace detail

struct Texture::Key {};

Texture::Texture(const Key&, SDL_Texture* texture, int width, int height, std::uint64_t generation)
    : texture_(texture), width_(width), height_(height), generation_(generation) {}

Texture::~Texture() {
    // A renderer frees its textures itself; destroying one after that would touch freed memory.
    if (texture_ && !Stale()) SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::Native() const {
    return Stale() ? nullptr : texture_;
}

bool Texture::Stale() const {
    return generation_ == 0 || generation_ != detail::RendererGeneration();
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer->Native(), surface);
    if (!texture) {
        Log::Error("render: cannot make a texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(Key{}, texture, surface->w, surface->h, detail::RendererGeneration());
}

std::shared_ptr<Texture> Texture::FromPixels(const std::uint8_t* rgba, int width, int height, int stride) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !rgba || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer->Native(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("render: cannot make a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, stride);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(Key{}, texture, width, height, detail::RendererGeneration());
}

} // namespace engine::render
