#pragma once
// Rasterised vector pictures kept on disk between runs, so that a start does not rasterise again what an
// earlier start did (and, when everything it draws is there, never maps librsvg and cairo). An entry is
// keyed by a hash of the picture's SVG text and its pixel size and holds straight RGBA rows. A file that
// does not check out (wrong header, size, key or pixel checksum) is ignored and replaced; a cache that
// cannot be written only costs the next start its rasterising. Off until a directory is set.
//
// Entry file "<hash>-<width>x<height>.rgba": "INKRAST2", the text's hash and length (u64 each), width
// and height (u32 each), the pixels' hash (u64), then width × height × 4 bytes.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace engine::render {

/// Keeps rasterised pictures in `directory` (created on the first write); an empty path turns it off.
void SetRasterCacheDirectory(const std::filesystem::path& directory);
/// The cache directory, or an empty path when there is none.
const std::filesystem::path& RasterCacheDirectory();
/// True when the cache directory holds at least one entry (an earlier start rasterised something).
bool RasterCacheHasEntries();
/// The pixels of `svgText` rasterised at `width` × `height` from the cache into `rgba`; false when the
/// cache is off, has no such entry or the entry is damaged.
bool ReadCachedRaster(std::string_view svgText, int width, int height, std::vector<std::uint8_t>& rgba);
/// The same into `rgba`, which holds width × height × 4 bytes (a texture's own pixels, say); on false
/// its contents are undefined.
bool ReadCachedRasterInto(std::string_view svgText, int width, int height, std::uint8_t* rgba);
/// Stores the pixels of `svgText` rasterised at `width` × `height` (written whole, then renamed into
/// place, so a reader never sees half an entry); false when the cache is off or the write failed.
bool WriteCachedRaster(std::string_view svgText, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine::render
