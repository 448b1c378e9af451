#include "engine/audio/detail/mixer.h"

#include "engine/audio/detail/master_bus.h"
#include "engine/audio/detail/mixer_api.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <string_view>
#include <utility>

namespace engine::audio::detail {
namespace {

struct Mixer {
    bool open = false;
    bool failed = false;
    bool deviceTried = false;
    // The audio subsystem stays up after the default device failed to open: quitting it waits for
    // SDL's device-watching thread, up to a tenth of a second, while the first frame is due.
    bool subsystemLeft = false;
    int channels = 0;
    ~Mixer() {
        if (!open) return;
        Mix().HaltChannel(-1);
        Mix().HaltMusic();
        Mix().CloseAudio();
        Mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool TryOpen(const char* driver) {
        if (driver) {
            if (std::exchange(subsystemLeft, false)) SDL_QuitSubSystem(SDL_INIT_AUDIO); // to switch drivers
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // The silent driver's thread sleeps one buffer at a time, and closing waits for it: a short
        // buffer lets the process exit at once. Nobody hears it, so its latency does not matter.
        const bool silent = driver && std::string_view(driver) == "dummy";
        if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, silent ? 128 : 1024) != 0) {
            if (driver)
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            else
                subsystemLeft = true;
            return false;
        }
        return true;
    }
    bool Opened() {
        open = true;
        channels = Mix().AllocateChannels(32);
        int frequency = 44100, outputs = 2;
        Uint16 format = AUDIO_S16SYS;
        Mix().QuerySpec(&frequency, &format, &outputs);
        InstallMasterBus(frequency, outputs, format);
        return true;
    }
};
Mixer& M() {
    static Mixer mixer;
    return mixer;
}

} // namespace

bool EnsureMixer(bool headless) {
    Mixer& m = M();
    if (m.open) return true;
    if (m.failed) return false;
    if (!LoadMixer()) {
        m.failed = true;
        return false;
    }
    Mix().Init(MIX_INIT_OGG);
    if (!headless) {
        if (std::exchange(m.deviceTried, true)) return false;
        if (m.TryOpen(nullptr)) return m.Opened();
        Log::Warning("audio: no sound device (", SDL_GetError(), "); playing silently");
        return false;
    }
    if (m.TryOpen("dummy")) return m.Opened();
    m.failed = true;
    Log::Error("audio: cannot open even the silent audio driver: ", Mix_GetError());
    return false;
}

bool MixerOpen() {
    return M().open;
}

void MixerFormat(int& frequency, int& channels, int& bytesPerSample) {
    Uint16 format = AUDIO_S16SYS;
    frequency = 44100;
    channels = 2;
    if (M().open) Mix().QuerySpec(&frequency, &format, &channels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
}

void ReserveChannels(int count) {
    Mixer& m = M();
    if (m.open && count > m.channels) m.channels = Mix().AllocateChannels(std::max(count, m.channels * 2));
}

} // namespace engine::audio::detail
