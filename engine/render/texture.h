#pragma once
// A GPU (or software) texture owned by the current display's renderer. Textures are tied to the renderer
// that made them: when the display goes away they are released, and a texture made for an earlier display
// reports itself stale so caches rebuild it.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::render {

/// RAII owner of one texture of the display's renderer.
class Texture {
public:
    /// Makes a texture from straight (not premultiplied) RGBA8 pixels, `stride` bytes per row.
    static std::shared_ptr<Texture> FromPixels(const std::uint8_t* rgba, int width, int height, int stride);
    /// Makes a texture whose straight RGBA8 pixels `fill` writes (width × 4 bytes a row, rows one after
    /// another); nullptr when it returns false. On the software renderer they are written into the texture
    /// itself, with no copy of a picture's size on the side.
    static std::shared_ptr<Texture> FromFill(int width, int height,
                                             const std::function<bool(std::uint8_t* rgba)>& fill);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Width in texels.
    int Width() const { return width_; }
    /// Height in texels.
    int Height() const { return height_; }
    /// True when the renderer that made it is gone.
    bool Stale() const;

    struct Native; // the SDL side, known only inside engine/render
    /// The native texture (for the render module's own sources); nullptr once stale.
    const Native* GetNative() const;

    struct Key; // only the factories above can make one
    /// Adopts a native texture (use the factories).
    Texture(const Key&, std::unique_ptr<Native> native, int width, int height, std::uint64_t generation);

private:
    std::unique_ptr<Native> native_;
    int width_, height_;
    std::uint64_t generation_;
};

} // namespace engine::render
