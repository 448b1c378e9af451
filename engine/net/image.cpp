/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels and fetches such pictures over HTTP.
 * DecodeImage reads the size from the file header and applies the pixel cap before SDL_image sees
 * the data, then checks the decoded surface again. DownloadImage sends a request whose callback
 * decodes the body, so decoding happens inside HttpClient::Poll.
 */
#include "engine/net/image.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL_image's decoder, opened with the first picture: runs that download none never map it.
decltype(&IMG_Load_RW) Decoder() {
    // The lookup runs once and its result is kept, null included: after a failure every later
    // picture is refused without another attempt.
    static const decltype(&IMG_Load_RW) decode = [] {
        using engine::SharedLibrary;
        static SharedLibrary library({"libSDL2_image-2.0.so.0", "libSDL2_image.so"},
                                     SharedLibrary::Keep::ForProcess);
        decltype(&IMG_Load_RW) found = nullptr;
        if (!library.Bind(found, "IMG_Load_RW")) Log::Error("Images cannot be decoded: ", library.Error());
        return found;
    }();
    return decode;
}

struct Size {
    std::uint32_t width = 0, height = 0;
};

// Reads up to 4 bytes, highest first: 00 00 02 80 gives 640. The caller checks that they exist.
std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

std::optional<Size> PngSize(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first chunk follows the 8-byte signature: length at 8, "IHDR" at 12, width at 16, height
    // at 20. Hence the minimum of 24 bytes.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 ||
        std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return Size{BigEndian(b.data() + 16, 4), BigEndian(b.data() + 20, 4)};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the picture size.
std::optional<Size> JpegSize(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the two marker bytes. A segment at 2 with
        // length 16 therefore puts the next marker at 2 + 2 + 16 = 20.
        std::size_t length = BigEndian(&b[at + 2], 2);
        // C4, C8 and CC lie inside the range but do not start a frame, so they are skipped like
        // other segments.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // After marker, length and a precision byte, the height at +5 comes before the width
            // at +7.
            if (at + 9 > b.size()) return std::nullopt;
            return Size{BigEndian(&b[at + 7], 2), BigEndian(&b[at + 5], 2)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::size_t maxPixels,
                                 std::string_view what) {
    std::optional<Size> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    if (!size) {
        Log::Warning("Image refused (", what, "): not a PNG or JPEG file");
        return std::nullopt;
    }
    // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the cap.
    std::uint64_t pixels = std::uint64_t(size->width) * size->height;
    if (size->width == 0 || size->height == 0 || pixels > maxPixels) {
        Log::Warning("Image refused (", what, "): ", size->width, "x", size->height, " is over the cap of ",
                     maxPixels, " pixels");
        return std::nullopt;
    }
    auto decode = Decoder();
    if (!decode) {
        Log::Warning("Image refused (", what, "): no image decoder");
        return std::nullopt;
    }
    // The stream reads `bytes` in place, so they must stay alive until decoding ends. The 1 makes
    // the decoder close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded(stream != nullptr ? decode(stream, 1) : nullptr);
    Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        Log::Warning("Image refused (", what, "): ", SDL_GetError());
        return std::nullopt;
    }
    // The header may lie; the decoded surface is what counts.
    if (std::uint64_t(rgba->w) * std::uint64_t(rgba->h) > maxPixels) {
        Log::Warning("Image refused (", what, "): decoded size is over the cap of ", maxPixels, " pixels");
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    // SDL may pad its rows, making `pitch` larger than width * 4. Copying row by row leaves the
    // padding out.
    std::size_t rowBytes = std::size_t(rgba->w) * 4;
    image.rgba.resize(rowBytes * std::size_t(rgba->h));
    const auto* pixelsIn = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + rowBytes * std::size_t(y), pixelsIn + std::size_t(rgba->pitch) * y,
                    rowBytes);
    return image;
}

HttpRequest DownloadImage(HttpClient& client, std::string url,
                          std::function<void(std::optional<Image>)> onDone, std::size_t maxPixels) {
    HttpRequestDef def;
    def.url = std::move(url);
    def.textReply = false;
    def.maxBodyBytes = 16 * 1024 * 1024;
    return client.Send(std::move(def), [onDone = std::move(onDone), maxPixels](const HttpResponse& response) {
        // Stays empty on any failure, so `onDone` is called either way. Failures without a status
        // are logged by the client, as logOutcome keeps its default.
        std::optional<Image> image;
        if (response.IsSuccess()) {
            auto bytes =
                std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
            image = DecodeImage(bytes, maxPixels, "downloaded picture");
        } else if (response.HasStatus()) {
            Log::Warning("Image download got HTTP status ", response.status);
        }
        if (onDone) onDone(std::move(image));
    });
}

} // namespace engine
