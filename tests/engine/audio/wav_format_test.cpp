// Sounds are measured from their WAV header without SDL; the header reader must count exactly the frames
// SDL's own reader gives, and leave every file it is not sure of to SDL.

#include "engine/audio/detail/wav_format.h"
#include "tests/support/temp_dir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::audio::detail::ReadPlainWavFormat;

// Writes the low byte first, as WAV fields are stored: 300 in 4 bytes becomes 2C 01 00 00. Bits
// above the given width are dropped.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes)
        out.push_back(byte);
}
// Takes exactly four characters and looks for no terminator, so a shorter tag must be padded, as
// "fmt " is with its space.
void Put(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// One WAV file to build. The defaults make a plain file of 300 frames, each 4 bytes (two channels
// of 16 bits), and a test case changes only the fields it is about.
struct WavLayout {
    std::uint16_t tag = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 4 * 300;
    bool extensible = false;
    bool fact = false;
    bool oddChunkFirst = false;     // a 3-byte chunk before the format, padded to 4
    std::uint32_t missingBytes = 0; // cut off the end of the data
};

// Builds the body first, because the RIFF header in front of it carries its size. The chunk sizes
// are written by hand and must match the bytes that follow them, except where a case cuts the data
// short.
std::vector<std::uint8_t> MakeWav(const WavLayout& s) {
    std::vector<std::uint8_t> body;
    Put(body, "WAVE");
    if (s.oddChunkFirst) {
        Put(body, "LIST");
        // The size says 3 though 4 bytes follow: chunks start at even offsets and the padding is
        // not counted. A reader that skips only 3 bytes would miss the format chunk by one.
        Put(body, 3, 4);
        Put(body, {'a', 'b', 'c', 0});
    }
    Put(body, "fmt ");
    // The extensible form adds 24 bytes to the plain 16: a 2-byte length and the 22 bytes it
    // announces.
    Put(body, s.extensible ? 40 : 16, 4);
    Put(body, s.extensible ? 0xFFFE : s.tag, 2);
    Put(body, s.channels, 2);
    Put(body, s.rate, 4);
    // Bytes in one frame: 24-bit stereo gives 2 * 24 / 8 = 6.
    const std::uint16_t block = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Put(body, s.rate * block, 4);
    Put(body, block, 2);
    Put(body, s.bits, 2);
    if (s.extensible) {
        Put(body, 22, 2);
        Put(body, s.bits, 2);
        Put(body, 3, 4); // channel mask
        // The real format tag stands here, since the outer tag field only says that the format is
        // extensible. With the 14 bytes below it fills the 16-byte subformat.
        Put(body, s.tag, 2);
        Put(body, {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    }
    if (s.fact) {
        Put(body, "fact");
        Put(body, 4, 4);
        Put(body, s.dataBytes / block, 4);
    }
    Put(body, "data");
    Put(body, s.dataBytes, 4);
    // The size above stays the full one, so with 40 missing the header promises 1200 bytes and
    // 1160 follow. missingBytes must not exceed dataBytes, or the unsigned difference wraps.
    for (std::uint32_t i = 0; i < s.dataBytes - s.missingBytes; ++i)
        body.push_back(static_cast<std::uint8_t>(i * 7));
    std::vector<std::uint8_t> file;
    Put(file, "RIFF");
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    for (std::uint8_t byte : body)
        file.push_back(byte);
    return file;
}

std::string Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before a reader gets the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Frames and rate as SDL's reader gives them.
std::optional<std::pair<std::uint64_t, int>> SdlFrames(const std::string& file) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) return std::nullopt;
    SDL_FreeWAV(samples);
    // Divides by the sample size SDL delivers, not the file's, because SDL widens 24-bit samples
    // to 32: 600 bytes in the file come back as 800, and 800 / 8 is still 100 frames. A partial
    // frame is dropped by the whole division.
    return std::pair<std::uint64_t, int>{bytes / (format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8)),
                                         format.freq};
}

TEST(WavFormat, EveryGeneratedSoundCountsTheFramesSdlReads) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(INK_BINARY_DIR) / "assets" / "Audio")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        const auto plain = ReadPlainWavFormat(entry.path().string());
        const auto sdl = SdlFrames(entry.path().string());
        ASSERT_TRUE(plain.has_value());
        ASSERT_TRUE(sdl.has_value()) << SDL_GetError();
        EXPECT_EQ(plain->frames, sdl->first);
        EXPECT_EQ(plain->frequency, sdl->second);
        ++checked;
    }
    // Keeps the test from passing on an empty folder, where the loop would compare nothing.
    EXPECT_GE(checked, 10);
}

TEST(WavFormat, PlainLayoutsAreReadAndEverythingElseIsLeftToSdl) {
    struct Case {
        const char* name;
        WavLayout layout;
        bool plain;
    } cases[] = {
        {"16-bit stereo", {}, true},
        {"8-bit mono", {.channels = 1, .bits = 8, .dataBytes = 301}, true},
        {"24-bit", {.bits = 24, .dataBytes = 6 * 100}, true},
        {"float", {.tag = 3, .bits = 32, .dataBytes = 8 * 50}, true},
        {"extensible PCM", {.extensible = true}, true},
        {"a padded chunk before the format", {.oddChunkFirst = true}, true},
        {"a data size between whole frames", {.dataBytes = 4 * 300 + 2}, true},
        {"compressed (ADPCM)", {.tag = 2, .bits = 4}, false},
        {"a fact chunk", {.fact = true}, false},
        {"truncated data", {.missingBytes = 40}, false},
    };
    support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name each time; opening it for writing empties what the last case left.
        const std::string file = Write(dir.Path() / "clip.wav", MakeWav(c.layout));
        const auto plain = ReadPlainWavFormat(file);
        ASSERT_EQ(plain.has_value(), c.plain);
        // For a layout left to SDL the empty answer is all that is asked; whether SDL can read it
        // is not checked.
        if (!plain) continue;
        const auto sdl = SdlFrames(file);
        ASSERT_TRUE(sdl.has_value()) << SDL_GetError();
        EXPECT_EQ(plain->frames, sdl->first);
        EXPECT_EQ(plain->frequency, sdl->second);
    }
    // Nine bytes, too short even for the 12-byte RIFF header; this and a missing file give the
    // same empty answer as an unsupported layout.
    EXPECT_FALSE(
        ReadPlainWavFormat(Write(dir.Path() / "text.wav", {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'})));
    EXPECT_FALSE(ReadPlainWavFormat((dir.Path() / "missing.wav").string()));
}

} // namespace
