/*
 * Creates SDL textures from RGBA pixels and ties each to the renderer generation current at that
 * moment. Beginning or ending a generation makes the earlier textures stale without visiting them:
 * a stale one hands out no native pointer, and its destructor leaves the SDL texture alone.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/detail/native.h"
#include "engine/render/detail/texture_generation.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace detail {
namespace {
// Zero means that no renderer is live.
std::uint64_t g_live = 0;
// Only ever counts up, so a new renderer does not revive old textures: after generation 1 ends,
// the next is 2.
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

Texture::Texture(const Key&, std::unique_ptr<Native> native, int width, int height, std::uint64_t generation)
    : native_(std::move(native)), width_(width), height_(height), generation_(generation) {}

Texture::~Texture() {
    // A renderer frees its textures itself; destroying one after that would touch freed memory.
    if (native_->texture && !Stale()) SDL_DestroyTexture(native_->texture);
}

const Texture::Native* Texture::GetNative() const {
    return Stale() ? nullptr : native_.get();
}

bool Texture::Stale() const {
    return generation_ == 0 || generation_ != detail::RendererGeneration();
}

// Returns nullptr without a current renderer, pixels or a positive size, and also when SDL cannot
// create the texture, which is logged.
std::shared_ptr<Texture> Texture::FromPixels(const std::uint8_t* rgba, int width, int height, int stride) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !rgba || width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer->GetNative().renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("render: cannot make a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, stride);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(Key{}, std::make_unique<Native>(Native{texture}), width, height,
                                     detail::RendererGeneration());
}

} // namespace engine::render
