#include "engine/device/vibration.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace engine::Device {
namespace {

struct HapticClose {
    void operator()(SDL_Haptic* haptic) const { SDL_HapticClose(haptic); }
};

struct State {
    bool probed = false;
    std::unique_ptr<SDL_Haptic, HapticClose> haptic;
    int count = 0;
};

State& GetState() {
    static State state;
    return state;
}

// Looks for a rumble-capable device once; the haptic subsystem works without a window. A headless run
// has no player holding a device, so it looks for none (and does not open SDL for it).
SDL_Haptic* Haptic() {
    State& s = GetState();
    if (s.probed) return s.haptic.get();
    s.probed = true;
    const bool headless = World::Exists() && World::Current().Headless();
    if (headless || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
        Log::Info("Vibration: no haptic device; vibrations are logged only");
        return nullptr;
    }
    s.haptic.reset(SDL_HapticOpen(0));
    if (s.haptic && SDL_HapticRumbleInit(s.haptic.get()) != 0) s.haptic.reset();
    if (s.haptic) Log::Info("Vibration: playing on ", SDL_HapticName(0));
    return s.haptic.get();
}

} // namespace

void Vibrate() {
    Vibrate(kStandardVibrationMs, 255);
}

void Vibrate(std::int64_t milliseconds, int amplitude) {
    // SDL counts in 32 bits and reads its largest value as "forever".
    milliseconds = std::clamp<std::int64_t>(milliseconds, 0, std::int64_t(SDL_HAPTIC_INFINITY) - 1);
    amplitude = std::clamp(amplitude, 1, 255);
    // Counted before the device lookup, so requests count without hardware too.
    ++GetState().count;
    SDL_Haptic* haptic = Haptic();
    Log::Info("Vibrate ", milliseconds, " ms at amplitude ", amplitude);
    // SDL takes strength as 0..1: amplitude 255 becomes 1.0, and 51 becomes 0.2.
    if (haptic != nullptr)
        SDL_HapticRumblePlay(haptic, static_cast<float>(amplitude) / 255.0f,
                             static_cast<Uint32>(milliseconds));
}

int VibrationCount() {
    return GetState().count;
}

} // namespace engine::Device
