#pragma once
// The background music of the Home and Menu scenes: one tune drawn at random from the scene's list.

#include "engine/audio/audio_clip.h"

#include <memory>
#include <vector>

namespace screens {

/// Starts a tune drawn at random from `clips` on the music channel (nothing for an empty list).
void PlayRandomMusic(const std::vector<std::shared_ptr<engine::audio::AudioClip>>& clips);

} // namespace screens
