/*
 * Makes SDL textures for the current renderer and stamps each with the generation number live at
 * that moment. Beginning or ending a generation changes the live number, which turns every earlier
 * texture stale at once without visiting it. A stale texture gives out no native handle, and its
 * destructor leaves the SDL texture alone.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/detail/native.h"
#include "engine/render/detail/texture_generation.h"
#include "engine/render/renderer.h"

#include <vector>

namespace engine::render {
namespace detail {
namespace {
std::uint64_t g_live = 0;
// Only ever counts up, so a number is not reused: begin gives 1, end sets the live number to 0,
// the next begin gives 2, and a texture stamped 1 stays stale.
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

// Defined only in this source, so the constructor can be public for make_shared while code
// elsewhere cannot create a Key.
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
    // 0 means no live renderer; without the first test, a texture stamped 0 would match while none
    // is live.
    return generation_ == 0 || generation_ != detail::RendererGeneration();
}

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

std::shared_ptr<Texture> Texture::FromFill(int width, int height,
                                           const std::function<bool(std::uint8_t* rgba)>& fill) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    SDL_Renderer* native = renderer->GetNative().renderer;
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(native, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software) {
        // A GPU texture is uploaded from memory of our own either way.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
        // A fill that returns false ends here, before any SDL texture exists.
        return fill(rgba.data()) ? FromPixels(rgba.data(), width, height, width * 4) : nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        Log::Error("render: cannot make a ", width, "x", height, " texture: ", SDL_GetError());
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // The order matters: fill runs only on locked memory whose rows have no gaps, since it is told
    // no pitch. At width 100 only a pitch of 400 passes.
    const bool filled = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 && pitch == width * 4 &&
                        fill(static_cast<std::uint8_t*>(pixels));
    // A lock that succeeded is undone even when the pitch or fill was refused.
    if (pixels != nullptr) SDL_UnlockTexture(texture);
    if (!filled) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(Key{}, std::make_unique<Native>(Native{texture}), width, height,
                                     detail::RendererGeneration());
}

} // namespace engine::render
