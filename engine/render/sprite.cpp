/*
 * Loads pictures from SVG text, image files or raw pixels, and hands out textures of them at the
 * width a draw needs. An SVG sprite keeps its text and is rasterised per size on demand; a bitmap
 * keeps its pixels and has one size. Both TextureFor and UprightTexture go through Cache, which
 * looks among the sprite's live textures, then in the disk cache, and rasterises with librsvg
 * last. Loading does not return null: a picture that cannot be read becomes a magenta and black
 * checkerboard, with the reason logged.
 */
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/detail/image_api.h"
#include "engine/render/detail/svg_api.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

// Lets unique_ptr own SDL surfaces, so the early returns in FromFile free them.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

constexpr int kMaxRaster = 4096;
// Textures kept per sprite; a mirrored variant counts as an entry of its own.
constexpr std::size_t kCachedSizes = 12;

// Raster widths step by 2^(1/4) (about 19%): fine enough that the scaled blit stays sharp, coarse enough
// that a sprite that grows slowly is not re-rasterised every frame.
int RasterBucket(float screenWidth) {
    // The lower bound also keeps zero away from the logarithm.
    float w = std::clamp(screenWidth, 4.0f, static_cast<float>(kMaxRaster));
    // Rounds up, so the texture is scaled down more often than up: width 100 gives step 27 and a
    // raster of 108. The small subtraction stops rounding noise from lifting an exact step, so 128
    // stays 128 and does not become 152.
    int step = static_cast<int>(std::ceil(std::log2(w) * 4.0f - 1e-4f));
    return std::min(kMaxRaster, static_cast<int>(std::lround(std::exp2(step / 4.0f))));
}

// A length in user units: a plain number, optionally in px; false for any other unit.
bool PlainLength(std::string_view text, double& value) {
    if (text.ends_with("px")) text.remove_suffix(2);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5px" gives 12.5, while "10mm" and "50%" leave characters
    // over and fail.
    return error == std::errc() && end == text.data() + text.size();
}

// The intrinsic size of the usual SVG document (an <svg> root with plain-number width and height, or a
// viewBox alone) without librsvg, so loading a picture needs no rasteriser; false for anything else,
// which librsvg itself then sizes.
bool PlainSvgSize(const std::string& text, double& width, double& height) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node root = doc.document_element();
    // The name is compared with its prefix, so a root written as svg:svg is left to librsvg.
    if (std::strcmp(root.name(), "svg") != 0 ||
        std::strcmp(root.attribute("xmlns").value(), "http://www.w3.org/2000/svg") != 0)
        return false;
    pugi::xml_attribute w = root.attribute("width"), h = root.attribute("height");
    if (w && h)
        return PlainLength(w.value(), width) && PlainLength(h.value(), height) && width > 0 && height > 0;
    // One of the two alone depends on rules this shortcut does not apply.
    if (w || h) return false;
    std::string box = root.attribute("viewBox").value();
    // The numbers may be separated by commas or spaces: "0,0,24,12" and "0 0 24 12" both give 24 ×
    // 12.
    std::replace(box.begin(), box.end(), ',', ' ');
    double numbers[4];
    const char* at = box.data();
    const char* end = box.data() + box.size();
    for (double& number : numbers) {
        while (at < end && std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc()) return false;
        at = next;
    }
    while (at < end && std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    width = numbers[2];
    height = numbers[3];
    // Anything after the fourth number makes the box invalid here.
    return at == end && width > 0 && height > 0;
}

} // namespace

// A vector picture: its document, parsed by librsvg when it is first drawn.
struct Sprite::Svg {
    std::string text;
    std::string name;
    RsvgHandle* handle = nullptr;
    bool broken = false; // librsvg refused the document: it draws nothing

    ~Svg() {
        // A handle can exist only if the library was loaded, so the pointer is used without a
        // check.
        if (handle) detail::LoadSvg()->g_object_unref(handle);
    }

    // The parsed document, or nullptr (logged once) when it cannot be had.
    RsvgHandle* Handle() {
        // A refused document stays refused, so later draws neither parse it nor log again.
        if (handle || broken) return handle;
        const detail::SvgApi* api = detail::LoadSvg();
        GError* error = nullptr;
        if (api)
            handle = api->rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(),
                                                    &error);
        if (!handle) {
            broken = true;
            if (api)
                Log::Error("render: cannot read the picture ", name, ": ",
                           error ? error->message : "not an SVG document");
            // GLib leaves the error to its receiver, who has to free it.
            if (error) api->g_error_free(error);
        }
        return handle;
    }

    // Renders into straight RGBA8 rows (cairo gives premultiplied ARGB32 in native byte order).
    bool Rasterise(int width, int height, std::vector<std::uint8_t>& rgba) {
        RsvgHandle* document = Handle();
        if (!document) return false;
        const detail::SvgApi& api = *detail::LoadSvg();
        cairo_surface_t* surface = api.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Frees the surface on every way out, including the failures below.
        struct SurfaceGone {
            const detail::SvgApi& api;
            cairo_surface_t* surface;
            ~SurfaceGone() { api.cairo_surface_destroy(surface); }
        } surfaceGone{api, surface};
        // cairo reports a failed allocation through the status of the surface, not by a null
        // pointer.
        if (api.cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
        {
            // This scope ends the drawing context before the surface is flushed and its pixels are
            // read.
            cairo_t* cr = api.cairo_create(surface);
            struct ContextGone {
                const detail::SvgApi& api;
                cairo_t* cr;
                ~ContextGone() { api.cairo_destroy(cr); }
            } contextGone{api, cr};
            RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
            GError* error = nullptr;
            if (!api.rsvg_handle_render_document(document, cr, &viewport, &error)) {
                Log::Error("render: cannot draw ", name, ": ", error ? error->message : "unknown error");
                if (error) api.g_error_free(error);
                return false;
            }
        }
        api.cairo_surface_flush(surface);
        const unsigned char* data = api.cairo_image_surface_get_data(surface);
        // cairo may pad its rows, so they are stepped by its stride and not by width × 4.
        int stride = api.cairo_image_surface_get_stride(surface);
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
            for (int x = 0; x < width; ++x) {
                std::uint32_t p = row[x];
                // Shifting the native word gives the same channels on either byte order, and the
                // bytes are then stored as R, G, B, A.
                std::uint32_t a = p >> 24;
                std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                // Undoes the premultiplication, rounded to nearest: red 64 at alpha 128 gives (64
                // × 255 + 64) / 128 = 128. Alpha 0 would divide by zero, and alpha 255 needs no
                // change.
                if (a != 0 && a != 255) {
                    r = (r * 255 + a / 2) / a;
                    g = (g * 255 + a / 2) / a;
                    b = (b * 255 + a / 2) / a;
                }
                out[x * 4 + 0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(r, 255));
                out[x * 4 + 1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(g, 255));
                out[x * 4 + 2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(b, 255));
                out[x * 4 + 3] = static_cast<std::uint8_t>(a);
            }
        }
        return true;
    }
};

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Placeholder() {
    // Shared pixels, a fresh asset each time, so each broken file keeps its own origin.
    auto sprite = std::make_shared<Sprite>();
    constexpr int kCells = 8;
    sprite->bitmapPixels_.resize(kCells * kCells * 4);
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            // Cells alternate along both axes, beginning with magenta at the top left; the other
            // cells are opaque black.
            bool magenta = (x + y) % 2 == 0;
            std::uint8_t* p = &sprite->bitmapPixels_[static_cast<std::size_t>(y * kCells + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    // The nominal size is larger than the 8 × 8 pixels stored, so Cache checks placeholder_ to get
    // the real raster size.
    sprite->pixelSize_ = {64, 64};
    sprite->placeholder_ = true;
    return sprite;
}

// For a usual document only the size is read here, and librsvg first sees the text when a raster
// is needed. An error in the drawing itself can therefore show up at the first draw.
std::shared_ptr<Sprite> Sprite::FromSvg(const std::string& svgText, const std::string& nameForErrors) {
    auto svg = std::make_unique<Svg>();
    svg->name = nameForErrors;
    svg->text = svgText;
    double width = 0, height = 0;
    if (!PlainSvgSize(svgText, width, height)) {
        // An unusual document: librsvg reads and sizes it now.
        RsvgHandle* document = svg->Handle();
        if (!document) return Placeholder();
        const detail::SvgApi& api = *detail::LoadSvg();
        // No usable pixel size is available, so the viewBox supplies the size and with it the
        // aspect ratio.
        if (!api.rsvg_handle_get_intrinsic_size_in_pixels(document, &width, &height) || width <= 0 ||
            height <= 0) {
            gboolean hasViewBox = false;
            RsvgRectangle viewBox{};
            api.rsvg_handle_get_intrinsic_dimensions(document, nullptr, nullptr, nullptr, nullptr,
                                                     &hasViewBox, &viewBox);
            width = viewBox.width;
            height = viewBox.height;
            if (!hasViewBox || width <= 0 || height <= 0) {
                Log::Error("render: the picture ", nameForErrors,
                           " has no size (give width and height or a viewBox)");
                return Placeholder();
            }
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->svg_ = std::move(svg);
    sprite->pixelSize_ = {static_cast<float>(width), static_cast<float>(height)};
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::span<const std::uint8_t> rgba, int width, int height,
                                           const std::string& nameForErrors) {
    // Each pixel takes four bytes, so 16 × 16 needs exactly 1024. Any mismatch is refused before
    // the pixels are copied.
    if (width <= 0 || height <= 0 || width > kMaxRaster || height > kMaxRaster ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("render: the picture ", nameForErrors, " has ", rgba.size(), " bytes for ", width, "x",
                   height, " pixels");
        return Placeholder();
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize_ = {static_cast<float>(width), static_cast<float>(height)};
    sprite->bitmapPixels_.assign(rgba.begin(), rgba.end());
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file) {
    // The comparison is case-sensitive; any name not ending in ".svg" goes to SDL_image.
    auto ends = [&](const char* ext) {
        std::string e(ext);
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".svg")) {
        auto text = Resources::ReadFile(file);
        if (!text) {
            Log::Error("render: cannot read the picture ", file);
            return Placeholder();
        }
        return FromSvg(*text, file);
    }
    const detail::ImageApi* image = detail::LoadImageLibrary();
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(image ? image->Load(file.c_str()) : nullptr);
    if (!loaded) {
        Log::Error("render: cannot read the picture ", file, ": ",
                   image ? IMG_GetError() : "SDL_image is not available");
        return Placeholder();
    }
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        Log::Error("render: cannot convert the picture ", file, ": ", SDL_GetError());
        return Placeholder();
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize_ = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    sprite->bitmapPixels_.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba.get());
    // Rows are copied singly because the surface's pitch may exceed width × 4, while bitmapPixels_
    // is packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&sprite->bitmapPixels_[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return sprite;
}

// Finds or makes the texture for one width and mirroring. The result is borrowed: the sprite may
// drop it when a later request needs room. With mayFail it returns nullptr when making room would
// discard a texture used this frame.
const Texture* Sprite::Cache(int width, bool mirrorX, bool mirrorY, bool mayFail) const {
    if (!Renderer::Current()) return nullptr; // nothing to upload to: rasterise once there is
    // A bitmap has a single raster size, so the requested width is dropped and its entries differ
    // only in mirroring.
    if (!svg_) width = placeholder_ ? 8 : static_cast<int>(pixelSize_.x);
    // The low two bits hold the mirroring, so keys cannot collide: width 100 gives 400 plain and
    // 403 mirrored both ways.
    int key = width * 4 + (mirrorX ? 1 : 0) + (mirrorY ? 2 : 0);
    auto found = textures_.find(key);
    const std::uint64_t frame = Time::FrameCount();
    // An entry whose texture is absent or stale counts as a miss and is rebuilt under the same
    // key.
    if (found != textures_.end() && found->second.texture && !found->second.texture->Stale()) {
        found->second.lastUse = ++uses_;
        found->second.lastFrame = frame;
        return found->second.texture.get();
    }
    // Keeps the picture's aspect ratio: a 48 × 24 picture at width 100 gets height 50. A very flat
    // one still gets one row.
    int height =
        svg_ ? std::clamp(static_cast<int>(std::lround(width * pixelSize_.y / pixelSize_.x)), 1, kMaxRaster)
             : (placeholder_ ? 8 : static_cast<int>(pixelSize_.y));
    // Sizes a sprite is no longer drawn at go first, so a scale animation cannot grow the cache forever;
    // a picture drawn at more sizes than that in one frame would rasterise all of them every frame.
    auto oldest = textures_.end();
    if (textures_.size() >= kCachedSizes) {
        // Only the candidate is chosen here. It is erased once its replacement exists, so a failed
        // rasterising leaves the cache as it was.
        oldest = std::min_element(textures_.begin(), textures_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // If even the least recently used entry was drawn this frame, all of them were. The
        // upright blit then gives up, and the renderer falls back to TextureFor, whose stepped
        // widths share textures.
        if (mayFail && oldest->second.lastFrame == frame) return nullptr;
    }
    auto keep = [&](std::shared_ptr<Texture> texture) {
        if (oldest != textures_.end()) textures_.erase(oldest);
        Cached& entry = textures_[key];
        entry.texture = std::move(texture);
        entry.lastUse = ++uses_;
        entry.lastFrame = frame;
        return entry.texture.get();
    };
    // A picture an earlier start rasterised is read straight into its texture.
    if (svg_ && !mirrorX && !mirrorY)
        if (auto texture = Texture::FromFill(width, height, [&](std::uint8_t* pixels) {
                return ReadCachedRasterInto(svg_->text, width, height, pixels);
            }))
            return keep(std::move(texture));
    // Mirrored requests need their pixels in memory to be reordered, so they take this way, as do
    // bitmaps and pictures the disk cache lacks.
    std::vector<std::uint8_t> rgba;
    if (svg_) {
        if (!ReadCachedRaster(svg_->text, width, height, rgba)) {
            if (!svg_->Rasterise(width, height, rgba)) return nullptr;
            // Stored before any mirroring, so one file serves all four variants of a size. The
            // result is ignored, as the picture can be drawn either way.
            WriteCachedRaster(svg_->text, width, height, rgba);
        }
    } else {
        rgba = bitmapPixels_;
    }
    // Pixels are reversed as whole 32-bit words, which keeps the channel order inside each.
    if (mirrorX)
        for (int y = 0; y < height; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
            std::reverse(row, row + width);
        }
    // Swaps rows from the outside in; with five rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    if (mirrorY)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4,
                             rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * width * 4,
                             rgba.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width * 4);
    return keep(Texture::FromPixels(rgba.data(), width, height, width * 4));
}

// Takes stepped widths and no mirroring, because the renderer's rotated and triangle draws scale
// and flip by themselves. It may evict a texture used this frame, so it does not fail for lack of
// room.
const Texture* Sprite::TextureFor(float screenWidth) const {
    return Cache(RasterBucket(screenWidth), false, false, false);
}

// Uses the exact width, so that the blit need not scale, and bakes the mirroring into the pixels.
const Texture* Sprite::UprightTexture(int width, bool mirrorX, bool mirrorY) const {
    return Cache(std::clamp(width, 1, kMaxRaster), mirrorX, mirrorY, true);
}

// Goes straight to librsvg and discards the pixels, so it needs no renderer and neither reads nor
// fills a cache. False for bitmaps and for documents that cannot be drawn.
bool Sprite::RasteriseUncached(int width) const {
    if (!svg_) return false;
    int height = std::max(1, static_cast<int>(std::lround(width * pixelSize_.y / pixelSize_.x)));
    std::vector<std::uint8_t> rgba;
    return svg_->Rasterise(width, height, rgba);
}

// Texture pointers handed out earlier must not be used after this. Files in the disk cache stay,
// so the next request can still avoid rasterising.
void Sprite::ClearCache() const {
    textures_.clear();
}

void RegisterSpriteLoader() {
    Resources::RegisterLoader<Sprite>({".svg", ".png"}, [](const std::string& file, const std::string&) {
        // FromFile answers a broken file with a placeholder, so the load itself still yields a
        // sprite.
        return std::static_pointer_cast<Asset>(Sprite::FromFile(file));
    });
}

} // namespace engine::render
