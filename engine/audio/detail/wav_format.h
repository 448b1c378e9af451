#pragma once
// Internal to engine/audio: what a plain PCM WAV file holds, read from its header alone, so a run that
// only measures its sounds (headless) needs no audio library.

#include <cstdint>
#include <optional>
#include <string>

namespace engine::audio::detail {

/// The sample rate and length of a WAV file's samples.
struct WavFormat {
    int frequency = 0;        ///< sample frames per second
    std::uint64_t frames = 0; ///< whole sample frames in the data chunk
};

/// The format of an uncompressed (integer or float PCM) WAV file whose header is plainly consistent;
/// nullopt for anything else (compressed, truncated, a fact chunk, an odd block size), which the caller
/// hands to SDL's reader so such files measure exactly as before.
std::optional<WavFormat> ReadPlainWavFormat(const std::string& file);

} // namespace engine::audio::detail
