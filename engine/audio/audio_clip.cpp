#include "engine/audio/audio_clip.h"

#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/mixer_api.h"
#include "engine/audio/detail/wav_format.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>

namespace engine::audio {
namespace {

bool IsWav(const std::string& file) {
    // Lower-casing makes ".WAV" match too; the unsigned char cast is needed because tolower is
    // undefined for negative values.
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav";
}

// The clip's sample frames and rate from SDL's own WAV reader, for the files the plain header reader
// leaves to it.
bool ReadWavWithSdl(const std::string& file, detail::WavFormat& format) {
    SDL_AudioSpec wav{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &samples, &bytes)) {
        Log::Error("audio: cannot read the sound ", file, ": ", SDL_GetError());
        return false;
    }
    SDL_FreeWAV(samples);
    const Uint32 frameBytes = static_cast<Uint32>(wav.channels) * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    if (frameBytes == 0 || wav.freq <= 0) {
        Log::Error("audio: cannot read the sound ", file, ": no samples");
        return false;
    }
    format = {wav.freq, bytes / frameBytes};
    return true;
}

// The length the mixer would give the clip: the samples are converted to the mixer's format, so the
// length is the clip's frames at the output rate over that rate. Plain PCM files are measured from their
// header, so measuring needs no SDL.
bool MeasureWav(const std::string& file, float& length) {
    detail::WavFormat wav;
    if (std::optional<detail::WavFormat> plain = detail::ReadPlainWavFormat(file))
        wav = *plain;
    else if (!ReadWavWithSdl(file, wav))
        return false;
    int frequency = 0, channels = 0, bytesPerSample = 0;
    detail::MixerFormat(frequency, channels, bytesPerSample);
    const Uint64 outFrames = wav.frames * static_cast<Uint64>(frequency) / static_cast<Uint64>(wav.frequency);
    length = static_cast<float>(outFrames * static_cast<Uint64>(channels * bytesPerSample)) /
             static_cast<float>(frequency * channels * bytesPerSample);
    return true;
}

} // namespace

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    if (music_) detail::Mix().FreeMusic(music_);
    if (chunk_) detail::Mix().FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::filesystem::path(file).stem().string();
    bool headless = !World::Exists() || World::Current().Headless();
    // Without sound (headless, no sound device or no mixer) a WAV is measured only.
    if (IsWav(file) && (headless || !detail::EnsureMixer(false))) {
        // A measured clip counts as decoded although `chunk_` stays null, so it is not silent, yet
        // AudioSource::Play starts no channel for it.
        clip->decoded_ = MeasureWav(file, clip->length_);
        return clip;
    }
    if (!detail::EnsureMixer(headless) && !detail::EnsureMixer(true)) {
        Log::Error("audio: cannot decode the sound ", file, ": no audio driver");
        return clip;
    }
    clip->chunk_ = detail::Mix().LoadWAV(file.c_str());
    if (!clip->chunk_) {
        Log::Error("audio: cannot read the sound ", file, ": ", Mix_GetError());
        return clip;
    }
    clip->decoded_ = true;
    int frequency = 0, channels = 0, bytes = 0;
    detail::MixerFormat(frequency, channels, bytes);
    // `alen` counts bytes already converted to the output format, so dividing by that format's
    // bytes per second gives seconds.
    clip->length_ = static_cast<float>(clip->chunk_->alen) / static_cast<float>(frequency * channels * bytes);
    return clip;
}

Mix_Music* AudioClip::Music() const {
    if (!musicTried_ && !File().empty() && detail::MixerOpen()) {
        // Set only once the mixer is open, so earlier calls can be retried later, while a file
        // that fails to load is tried and logged once.
        musicTried_ = true;
        music_ = detail::Mix().LoadMUS(File().c_str());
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
