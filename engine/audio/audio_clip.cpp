#include "engine/audio/audio_clip.h"

#include "engine/audio/detail/mixer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <SDL2/SDL_mixer.h>

#include <filesystem>

namespace engine::audio {

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    if (music_) Mix_FreeMusic(music_);
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::filesystem::path(file).stem().string();
    bool headless = !World::Exists() || World::Current().Headless();
    if (!detail::EnsureMixer(headless)) {
        Log::Error("audio: cannot decode the sound ", file, ": no audio driver");
        return clip;
    }
    clip->chunk_ = Mix_LoadWAV(file.c_str());
    if (!clip->chunk_) {
        Log::Error("audio: cannot read the sound ", file, ": ", Mix_GetError());
        return clip;
    }
    int frequency = 0, channels = 0, bytes = 0;
    detail::MixerFormat(frequency, channels, bytes);
    clip->length_ = static_cast<float>(clip->chunk_->alen) / static_cast<float>(frequency * channels * bytes);
    return clip;
}

Mix_Music* AudioClip::Music() const {
    if (!musicTried_ && !File().empty() && detail::MixerOpen()) {
        musicTried_ = true;
        music_ = Mix_LoadMUS(File().c_str());
        if (!music_) Log::Error("audio: cannot stream the music ", File(), ": ", Mix_GetError());
    }
    return music_;
}

void RegisterClipLoader() {
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, [](const std::string& file, const std::string&) {
        return std::static_pointer_cast<Asset>(AudioClip::FromFile(file));
    });
}

} // namespace engine::audio
