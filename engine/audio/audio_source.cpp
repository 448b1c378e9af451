/*
 * Keeps a playhead in seconds for each source and, when the clip has decoded samples and the mixer
 * is open, plays it on a mixer channel too. The playhead alone decides when a sound ends, so
 * timing is the same without a channel. Sources share two lists of raw pointers: those started and
 * not yet stopped, and the owner of each channel.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/detail/master_bus.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/mixer_api.h"
#include "engine/audio/detail/playing.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace detail {
namespace {
std::vector<AudioSource*> g_playing;
std::vector<AudioSource*> g_owners;
} // namespace
std::vector<AudioSource*>& Playing() {
    return g_playing;
}
// Grows the table on demand: channel 5 on an empty table makes six entries, the rest null.
void SetChannelOwner(int channel, AudioSource* source) {
    if (channel < 0) return;
    if (static_cast<std::size_t>(channel) >= g_owners.size())
        g_owners.resize(static_cast<std::size_t>(channel) + 1);
    g_owners[static_cast<std::size_t>(channel)] = source;
}
// A source's stored channel number can go stale once another source takes that channel; this check
// keeps the old holder from halting or pausing the new sound.
bool OwnsChannel(int channel, const AudioSource* source) {
    return channel >= 0 && static_cast<std::size_t>(channel) < g_owners.size() &&
           g_owners[static_cast<std::size_t>(channel)] == source;
}
} // namespace detail

AudioSource::~AudioSource() {
    ReleaseChannel();
    auto& playing = detail::Playing();
    playing.erase(std::remove(playing.begin(), playing.end(), this), playing.end());
}

void AudioSource::ReleaseChannel() {
    if (channel_ >= 0 && detail::OwnsChannel(channel_, this)) {
        detail::Mix().HaltChannel(channel_);
        detail::SetChannelOwner(channel_, nullptr);
    }
    channel_ = -1;
}

// Volume 0.5 becomes step 24 of 48.
void AudioSource::ApplyVolume() const {
    if (channel_ >= 0 && detail::OwnsChannel(channel_, this))
        detail::Mix().Volume(
            channel_,
            mute ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * detail::kMixVolume)));
}

void AudioSource::Play() {
    ReleaseChannel();
    time_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
    auto& playing = detail::Playing();
    if (!playing_) {
        playing.erase(std::remove(playing.begin(), playing.end(), this), playing.end());
        return;
    }
    // A restarted source keeps its single entry, so one frame does not advance it twice.
    if (std::find(playing.begin(), playing.end(), this) == playing.end()) playing.push_back(this);
    if (clip->Chunk() && detail::MixerOpen()) {
        detail::ReserveChannels(static_cast<int>(playing.size()) + 1);
        // Channel -1 takes any free one; loop count -1 repeats until halted.
        channel_ = detail::Mix().PlayChannel(-1, clip->Chunk(), loop ? -1 : 0);
        detail::SetChannelOwner(channel_, this);
        ApplyVolume();
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (channel_ >= 0 && detail::OwnsChannel(channel_, this)) detail::Mix().Pause(channel_);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (channel_ >= 0 && detail::OwnsChannel(channel_, this)) detail::Mix().Resume(channel_);
}

void AudioSource::Stop() {
    ReleaseChannel();
    playing_ = paused_ = false;
    time_ = 0;
    auto& playing = detail::Playing();
    playing.erase(std::remove(playing.begin(), playing.end(), this), playing.end());
}

void AudioSource::Advance(float seconds) {
    if (!playing_ || paused_) return;
    float length = clip ? clip->Length() : 0.0f;
    time_ += seconds;
    if (time_ < length) {
        // Reapplied on each advance, so changes to the public volume and mute fields are heard.
        ApplyVolume();
        return;
    }
    // With length 2, a time of 2.2 wraps to 0.2; a zero length would make fmod return NaN, so it
    // stops instead.
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
        ApplyVolume();
        return;
    }
    // This edits the shared playing list, so callers must loop over a copy.
    Stop();
}

} // namespace engine::audio
