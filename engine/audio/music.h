#pragma once
// The music stream: one track at a time, streamed from its file (not decoded whole), looping by default.
// Like sources, its playhead follows the unscaled frame time (advanced by the audio system), so headless
// runs see the same IsPlaying()/Time() as windowed ones.

#include "engine/audio/audio_clip.h"

#include <memory>

namespace engine::audio::Music {

/// Starts a clip's file as the music track from the beginning (replacing the current one).
void Play(std::shared_ptr<AudioClip> clip, bool loop = true);
/// Stops the track and rewinds.
void Stop();
/// Pauses the track.
void Pause();
/// Resumes a paused track.
void Resume();
/// Volume 0..1 (clamped).
void SetVolume(float volume);
/// The volume 0..1.
float Volume();
/// Mutes or unmutes without losing the volume.
void SetMute(bool mute);
/// True when muted.
bool Mute();
/// True while the track plays (not paused, not ended).
bool IsPlaying();
/// Seconds into the track.
float Time();
/// The current track, or nullptr.
std::shared_ptr<AudioClip> Clip();
/// Moves the playhead (the audio system calls this once per frame).
void Advance(float seconds);

} // namespace engine::audio::Music
