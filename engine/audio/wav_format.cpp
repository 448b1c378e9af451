/*
 * Walks the chunks of a RIFF/WAVE file and works out the sample rate and frame count from the
 * chunk headers and the fmt fields, without reading any samples. The fmt chunk has to come before
 * data, because the data length is divided by the block size checked there. Whatever does not fit
 * yields nullopt.
 */
#include "engine/audio/detail/wav_format.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine::audio::detail {
namespace {

// Builds the value from the last byte down, so the result does not depend on the machine's byte
// order: 44 AC 00 00 becomes 0xAC44, which is 44100. At most 4 bytes fit.
std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

} // namespace

std::optional<WavFormat> ReadPlainWavFormat(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::array<std::uint8_t, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<WavFormat> format;
    std::uint32_t blockAlign = 0;
    // 64 bits wide, so adding a chunk's 32-bit length cannot wrap around and defeat the size
    // checks.
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        std::array<std::uint8_t, 8> chunk{};
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) return std::nullopt;
        const std::uint32_t length = Little(chunk.data() + 4, 4);
        const std::uint64_t body = at + 8;
        if (body + length > size) return std::nullopt; // truncated: SDL decides what that means
        if (std::memcmp(chunk.data(), "fact", 4) == 0) return std::nullopt;
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<std::uint8_t, 26> fmt{};
            // The fields read below end at byte 16. A second fmt chunk is refused as ambiguous.
            if (length < 16 || format) return std::nullopt;
            if (!in.read(reinterpret_cast<char*>(fmt.data()), std::min<std::uint32_t>(length, fmt.size())))
                return std::nullopt;
            std::uint16_t tag = static_cast<std::uint16_t>(Little(fmt.data(), 2));
            if (tag == kExtensible) {
                if (length < 26) return std::nullopt;
                tag = static_cast<std::uint16_t>(
                    Little(fmt.data() + 24, 2)); // the sub-format GUID's first field
            }
            const std::uint32_t channels = Little(fmt.data() + 2, 2), frequency = Little(fmt.data() + 4, 4);
            const std::uint32_t bits = Little(fmt.data() + 14, 2);
            blockAlign = Little(fmt.data() + 12, 2);
            const bool integer = tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == kFloat && bits == 32;
            // Stereo 16-bit needs a block of 2 * 16 / 8 = 4 bytes. This check also keeps
            // blockAlign above zero for the division below, and the frequency limit keeps the cast
            // to int in range.
            if ((!integer && !real) || channels == 0 || channels > 8 || frequency == 0 ||
                frequency > 0x7FFFFFFF || blockAlign != channels * bits / 8)
                return std::nullopt;
            format = WavFormat{static_cast<int>(frequency), 0};
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!format) return std::nullopt;
            // Rounds down, dropping a partial last frame: 1002 bytes in blocks of 4 give 250
            // frames.
            format->frames = length / blockAlign;
            return format;
        }
        at = body + length + (length & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

} // namespace engine::audio::detail
