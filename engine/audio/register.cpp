/*
 * One call registers the source component by name, then hooks up the clip loader.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine::audio {

void RegisterComponents() {
    Registry::Register<AudioSource>("AudioSource");
    RegisterClipLoader();
}

} // namespace engine::audio
