#pragma once
// Internal: the sources that are playing or paused, which the audio system advances each frame, and
// which source owns each mixing channel (a channel can be reused once its sound ended on the mixer).

#include <vector>

namespace engine::audio {
class AudioSource;
}

namespace engine::audio::detail {

/// Sources with a running playhead.
std::vector<AudioSource*>& Playing();
/// Records that `source` now owns `channel`.
void SetChannelOwner(int channel, AudioSource* source);
/// True when `source` still owns `channel`.
bool OwnsChannel(int channel, const AudioSource* source);

} // namespace engine::audio::detail
