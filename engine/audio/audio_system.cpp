#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/detail/mixer.h"
#include "engine/audio/detail/mixer_api.h"
#include "engine/audio/detail/playing.h"
#include "engine/audio/music.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::audio {

void AudioSystem::PreloadLibraries() {
    // A machine with nowhere to send sound plays silently: its start need not map the mixer at all.
    if (detail::SoundOutputLikely()) detail::PreloadMixer();
}

AudioSystem::AudioSystem(AudioDef def) : ok_(def.headless || detail::EnsureMixer(false)) {}

AudioSystem::~AudioSystem() {
    if (installed_ && World::Exists()) World::Current().RemoveSystem(this);
}

void AudioSystem::Install() {
    if (installed_ || !World::Exists()) return;
    World::Current().AddSystem(this);
    installed_ = true;
}

void AudioSystem::BeginFrame() {
    // The frame time is known at the start of the frame; a sound started in frame F has run one frame's
    // length when frame F + 1 begins.
    float dt = Time::UnscaledDeltaTime();
    std::vector<AudioSource*> playing = detail::Playing(); // Advance may remove entries
    for (AudioSource* source : playing)
        source->Advance(dt);
    Music::Advance(dt);
}

void AudioSystem::OnQuit() {
    Music::Stop();
}

} // namespace engine::audio
