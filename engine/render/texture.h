#pragma once
// A GPU (or software) texture owned by the current display's renderer. Textures are tied to the renderer
// that made them: when the display goes away they are released, and a texture made for an earlier display
// reports itself stale so caches rebuild it.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

namespace engine::render {

/// RAII owner of one SDL texture.
class Texture {
public:
    /// Uploads a surface to the current renderer; nullptr (with an error log) without one.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    /// Makes a texture from straight (not premultiplied) RGBA8 pixels, `stride` bytes per row.
    static std::shared_ptr<Texture> FromPixels(const std::uint8_t* rgba, int width, int height, int stride);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The SDL handle (nullptr once stale).
    SDL_Texture* Native() const;
    /// Width in texels.
    int Width() const { return width_; }
    /// Height in texels.
    int Height() const { return height_; }
    /// True when the renderer that made it is gone.
    bool Stale() const;

    struct Key; // only the factories above can make one
    /// Adopts an SDL texture (use the factories).
    Texture(const Key&, SDL_Texture* texture, int width, int height, std::uint64_t generation);

private:
    SDL_Texture* texture_;
    int width_, height_;
    std::uint64_t generation_;
};

} // namespace engine::render
