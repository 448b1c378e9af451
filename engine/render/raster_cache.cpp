/*
 * Keeps rasterised pictures as one file each, a 40-byte header followed by raw pixels. Reading and
 * writing derive the same path from the SVG text's hash and the pixel size, so no index is kept. A
 * read trusts nothing until the header, the exact file length and the pixel hash agree, and a
 * mismatch deletes the file. The directory is the one piece of shared state, and while it is empty
 * reads and writes return false at once.
 */
#include "engine/render/raster_cache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine::render {
namespace {

std::filesystem::path g_directory;

// Compared on each read and refused on a mismatch, so changing it whenever the layout changes
// makes entries in the old layout be rasterised again.
constexpr std::array<char, 8> kMagic{'I', 'N', 'K', 'R', 'A', 'S', 'T', '2'};

struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint64_t textHash = 0;
    std::uint64_t textLength = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t pixelHash = 0;
};
// The header is written and read as raw memory, so padding would end up in the file: 8 + 8 + 8 + 4
// + 4 + 8 = 40 leaves none.
static_assert(sizeof(Header) == 40);

// A 64-bit hash taken eight bytes at a time (a picture is megabytes). Every step is a bijection of the
// state for a given word, so any change to one word changes the result.
std::uint64_t Hash(const void* data, std::size_t size) {
    // The size goes into the seed because the tail is padded with zeros: three bytes and the same
    // three plus a zero byte give equal words but different seeds.
    std::uint64_t h = 0x243f6a8885a308d3ull ^ size;
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&h](std::uint64_t word) {
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    // For 20 bytes, words are taken at 0 and 8 and the last 4 bytes go into the tail. memcpy
    // avoids unaligned loads.
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        mix(word);
    }
    std::uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, p + i, size - i);
    mix(tail);
    return h;
}

bool Usable(int width, int height) {
    // At most 16384 a side, so width × height × 4 stays within 2^30 bytes.
    return width > 0 && height > 0 && width <= 1 << 14 && height <= 1 << 14;
}

// Hash 0x1a at 20 × 10 gives "000000000000001a-20x10.rgba".
std::filesystem::path EntryPath(std::uint64_t textHash, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(textHash), width,
                  height);
    return g_directory / name;
}

} // namespace

void SetRasterCacheDirectory(const std::filesystem::path& directory) {
    g_directory = directory;
}

const std::filesystem::path& RasterCacheDirectory() {
    return g_directory;
}

bool RasterCacheHasEntries() {
    if (g_directory.empty()) return false;
    std::error_code ec;
    // With an error code, a missing directory yields an empty range instead of an exception.
    // Leftover temporary files end in ".tmp" and a process id, so they do not count.
    for (const auto& entry : std::filesystem::directory_iterator(g_directory, ec))
        if (entry.path().extension() == ".rgba") return true;
    return false;
}

bool ReadCachedRaster(std::string_view svgText, int width, int height, std::vector<std::uint8_t>& rgba) {
    // Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge
    // values.
    rgba.resize(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
                4);
    if (!ReadCachedRasterInto(svgText, width, height, rgba.data())) {
        rgba.clear();
        return false;
    }
    return true;
}

bool ReadCachedRasterInto(std::string_view svgText, int width, int height, std::uint8_t* rgba) {
    if (g_directory.empty() || !Usable(width, height) || rgba == nullptr) return false;
    const std::uint64_t textHash = Hash(svgText.data(), svgText.size());
    const std::filesystem::path path = EntryPath(textHash, width, height);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    Header header;
    bool good = static_cast<bool>(in.read(reinterpret_cast<char*>(&header), sizeof header)) &&
                header.magic == kMagic && header.textHash == textHash &&
                header.textLength == svgText.size() && header.width == static_cast<std::uint32_t>(width) &&
                header.height == static_cast<std::uint32_t>(height);
    // Pixels land in the caller's buffer before they are checked. The peek refuses a file with
    // bytes after the last pixel.
    if (good)
        good =
            static_cast<bool>(in.read(reinterpret_cast<char*>(rgba), static_cast<std::streamsize>(bytes))) &&
            in.peek() == std::char_traits<char>::eof() && Hash(rgba, bytes) == header.pixelHash;
    if (!good) {
        // Damaged or from another picture of the same hash: it is rasterised again and rewritten.
        in.close();
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    return good;
}

bool WriteCachedRaster(std::string_view svgText, int width, int height, std::span<const std::uint8_t> rgba) {
    if (g_directory.empty() || !Usable(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(g_directory, ec);
    Header header;
    header.textHash = Hash(svgText.data(), svgText.size());
    header.textLength = svgText.size();
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.pixelHash = Hash(rgba.data(), rgba.size());
    const std::filesystem::path path = EntryPath(header.textHash, width, height);
    // The temporary file sits beside its target, so the rename stays on one file system, and the
    // process id keeps two running games from writing the same one.
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        // An open or write that failed earlier leaves the stream in a failed state, so this one
        // test covers them all.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

} // namespace engine::render
