#pragma once
// Pictures from outside (promotion icons): PNG or JPEG bytes decoded into an RGBA buffer. The size is
// read from the file header before anything is decoded, so an oversized picture costs no memory.

#include "engine/net/http.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Pixels in rows from the top, four bytes per pixel in the order R, G, B, A.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Default cap on the pixel count of a downloaded picture.
inline constexpr std::size_t kDefaultMaxImagePixels = 1024 * 1024;

/// Decodes PNG or JPEG bytes; nullopt (and a warning naming `what`) for other data or more than `maxPixels`.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::size_t maxPixels,
                                 std::string_view what);

/// Downloads and decodes a picture; `onDone` gets it, or nullopt on any failure (already logged).
HttpRequest DownloadImage(HttpClient& client, std::string url,
                          std::function<void(std::optional<Image>)> onDone,
                          std::size_t maxPixels = kDefaultMaxImagePixels);

} // namespace engine
