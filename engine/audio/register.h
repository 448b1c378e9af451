#pragma once
// Registers the audio components (AudioSource) for documents and the clip loader with Resources.

namespace engine::audio {

/// Registers every audio component type and the clip loader.
void RegisterComponents();

} // namespace engine::audio
