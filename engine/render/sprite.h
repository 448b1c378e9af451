#pragma once
// A picture loaded through Resources ("Sprites/dog" finds Sprites/dog.svg or .png). SVG pictures are
// rasterised by librsvg + cairo (loaded when the first picture is drawn) at the resolution they are drawn
// at (rounded up to a step of 2^(1/4), so zooming does not re-rasterise every frame) and cached, in memory
// and on disk between runs (raster_cache.h); PNG pictures are uploaded once. A file that cannot be read or
// decoded gives a visible placeholder (a magenta and black checker) and an error naming it.
//
// Size: a picture's pixel size ÷ `pixelsPerUnit` (100) is its size in world units; the pivot (0.5, 0.5 by
// default: the centre) is where the object's position sits.

#include "engine/core/math.h"
#include "engine/core/resources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

class Texture;

/// The sprite asset.
class Sprite final : public Asset {
public:
    /// Loads a picture file; a broken file gives the placeholder (check IsPlaceholder) and an error.
    static std::shared_ptr<Sprite> FromFile(const std::string& file);
    /// Parses SVG text (for tests and generated pictures); the placeholder when it does not parse.
    static std::shared_ptr<Sprite> FromSvg(const std::string& svgText, const std::string& nameForErrors);
    /// A bitmap from straight RGBA pixels in rows from the top (downloaded pictures); the placeholder and
    /// an error naming `nameForErrors` when the size is not positive or does not match the bytes.
    static std::shared_ptr<Sprite> FromPixels(std::span<const std::uint8_t> rgba, int width, int height,
                                              const std::string& nameForErrors);
    /// The magenta and black checker used for pictures that failed to load.
    static std::shared_ptr<Sprite> Placeholder();
    /// An empty picture that draws nothing (use the factories above).
    Sprite();
    ~Sprite() override;

    /// Source pixels per world unit.
    float pixelsPerUnit = 100;
    /// Pivot in the picture, (0, 0) bottom-left to (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};

    /// Size of the source picture in pixels (the SVG's intrinsic size).
    Vec2 PixelSize() const { return pixelSize_; }
    /// Size in world units.
    Vec2 WorldSize() const { return pixelSize_ / pixelsPerUnit; }
    /// True for vector pictures.
    bool IsVector() const { return svg_ != nullptr; }
    /// True when this is the placeholder for a broken file.
    bool IsPlaceholder() const { return placeholder_; }

    /// A texture good for drawing the picture `screenWidth` pixels wide (vector pictures rasterise on
    /// demand).
    const Texture* TextureFor(float screenWidth) const;
    /// A texture for an upright draw: vector pictures rasterised exactly `width` pixels wide, mirrored as
    /// asked, so the blitter copies it unscaled (bitmaps come at their own size, mirrored). nullptr when the
    /// picture is drawn at too many sizes this frame to keep one texture each (draw it with TextureFor).
    const Texture* UprightTexture(int width, bool mirrorX, bool mirrorY) const;
    /// Rasterises an SVG at exactly this width (for benchmarks; no cache); false when not a vector picture.
    bool RasteriseUncached(int width) const;
    /// Drops cached textures (they are also rebuilt when the display changes).
    void ClearCache() const;

private:
    struct Svg;
    std::unique_ptr<Svg> svg_;
    Vec2 pixelSize_{1, 1};
    bool placeholder_ = false;
    struct Cached {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;
    };
    const Texture* Cache(int width, bool mirrorX, bool mirrorY, bool mayFail) const;

    mutable std::vector<std::uint8_t> bitmapPixels_; // kept to re-upload for a new display
    mutable std::map<int, Cached> textures_;         // by width × 4 + mirror bits
    mutable std::uint64_t uses_ = 0;
};

/// Registers the sprite loader (.svg, .png) with Resources.
void RegisterSpriteLoader();

} // namespace engine::render
