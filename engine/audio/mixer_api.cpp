/*
 * Fills one table of SDL_mixer function pointers from the shared library at run time. LoadMixer
 * does the lookup and Mix returns the same table unchecked, so its pointers are null until a load
 * has succeeded.
 */
#include "engine/audio/detail/mixer_api.h"

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine::audio::detail {
namespace {

// Plain function pointers without a destructor: still usable by the destructors that run at exit.
MixerApi g_mix;

const std::vector<const char*> kMixer{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

bool Load() {
    using engine::SharedLibrary;
    static SharedLibrary library(kMixer, SharedLibrary::Keep::ForProcess);
    engine::SymbolBinder bind;
#define INK_MIXER_BIND(name) bind(library, g_mix.name, "Mix_" #name);
    INK_MIXER_FUNCTIONS(INK_MIXER_BIND)
#undef INK_MIXER_BIND
    if (!bind.Ok()) Log::Error("audio: SDL_mixer is not available (", bind.Error(), "); playing silently");
    return bind.Ok();
}

} // namespace

void PreloadMixer() {
    SharedLibrary::Preload({kMixer});
}

const MixerApi* LoadMixer() {
    // The static runs Load once, even when threads race here, and keeps a failure: later calls
    // return nullptr without another attempt or log line.
    static const bool ok = Load();
    return ok ? &g_mix : nullptr;
}

const MixerApi& Mix() {
    return g_mix;
}

} // namespace engine::audio::detail
