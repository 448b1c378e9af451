#include "engine/audio/detail/mixer.h"

#include "engine/audio/detail/master_bus.h"
#include "engine/audio/detail/mixer_api.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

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

// True when a line of a PulseAudio client configuration names a server of its own.
bool NamesPulseServer(const std::filesystem::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 14, "default-server") == 0) return true;
    }
    return false;
}

} // namespace

bool SoundOutputLikely() {
    // A driver the player named (the silent "dummy" among them) is always tried.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0')
        return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') return true;
    std::error_code ec;
    namespace fs = std::filesystem;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path user = runtime != nullptr && *runtime != '\0'
                              ? fs::path(runtime)
                              : fs::path("/run/user") / std::to_string(getuid());
    // A sound server's socket (PulseAudio, PipeWire, sndio), OSS, or a JACK server's shared memory.
    for (const fs::path& socket : {user / "pulse" / "native", user / "pipewire-0",
                                   fs::path("/run/pulse/native"), fs::path("/var/run/pulse/native"),
                                   fs::path("/tmp/sndio"), fs::path("/tmp/aucat"), fs::path("/dev/dsp")})
        if (fs::exists(socket, ec)) return true;
    for (const auto& entry : fs::directory_iterator("/dev/shm", ec))
        if (entry.path().filename().string().starts_with("jack")) return true;
    // An ALSA playback device: /dev/snd/pcmC<card>D<device>p.
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    // A PulseAudio client configured to play on another machine.
    std::vector<fs::path> configs{"/etc/pulse/client.conf"};
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        configs.push_back(fs::path(home) / ".config" / "pulse" / "client.conf");
    for (const auto& entry : fs::directory_iterator("/etc/pulse/client.conf.d", ec))
        configs.push_back(entry.path());
    return std::any_of(configs.begin(), configs.end(), NamesPulseServer);
}

bool EnsureMixer(bool headless) {
    Mixer& m = M();
    if (m.open) return true;
    if (m.failed) return false;
    if (!headless && m.deviceTried) return false;
    if (!headless && !SoundOutputLikely()) {
        // Nowhere to send sound: SDL's drivers could only fail, after mapping a dozen libraries and
        // SDL_mixer thirty more, for a run that plays silently either way.
        m.deviceTried = true;
        Log::Warning("audio: no sound device (no sound server, playback device, JACK or sndio found; "
                     "SDL_AUDIODRIVER names a driver to try anyway); playing silently");
        return false;
    }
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
