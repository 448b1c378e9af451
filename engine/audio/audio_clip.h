#pragma once
// A decoded sound (WAV or OGG) loaded through Resources ("Audio/click" finds Audio/click.wav or .ogg, in
// the source assets or in the build's generated assets). A file that cannot be decoded gives a silent clip
// of length 0 and an error naming the file; playing it ends at once. Headless nothing is heard: a WAV
// clip is only measured, so its playhead runs as long as it would with sound, and no device opens.

#include "engine/core/resources.h"

#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

/// The audio clip asset.
class AudioClip final : public Asset {
public:
    /// Decodes a WAV or OGG file; a silent clip (with an error log) when it cannot.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file);
    AudioClip();
    ~AudioClip() override;

    /// The clip's name: the file name without folder or extension.
    const std::string& Name() const { return name_; }
    /// Length in seconds (0 for a silent placeholder).
    float Length() const { return length_; }
    /// True when the file could not be decoded.
    bool IsSilent() const { return !decoded_; }

    /// The decoded samples (nullptr when silent, or measured only).
    Mix_Chunk* Chunk() const { return chunk_; }
    /// The clip as a streamed music track, opened on first use (nullptr when it cannot be).
    Mix_Music* Music() const;

private:
    Mix_Chunk* chunk_ = nullptr;
    mutable Mix_Music* music_ = nullptr;
    mutable bool musicTried_ = false;
    float length_ = 0;
    bool decoded_ = false;
    std::string name_;
};

/// Registers the clip loader (.wav, .ogg) with Resources.
void RegisterClipLoader();

} // namespace engine::audio
