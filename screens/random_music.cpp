/*
 * Picks one clip by random index and hands it to the sound manager; an empty list, a null clip or
 * a missing manager leaves the music as it is.
 */
#include "screens/random_music.h"

#include "engine/core/random.h"
#include "toolkit/sound_manager.h"

namespace screens {

void PlayRandomMusic(const std::vector<std::shared_ptr<engine::audio::AudioClip>>& clips) {
    if (clips.empty()) return;
    // Range must leave out its upper bound here: three clips need an index from 0 to 2.
    const auto& clip =
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    NTool::Sound::SoundManager* sound = NTool::Sound::SoundManager::Instance();
    if (clip && sound) sound->Background_Play(clip);
}

} // namespace screens
