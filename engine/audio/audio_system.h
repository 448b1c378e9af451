#pragma once
// The audio device and the frame hook that advances every playing source and the music. Headless it opens
// SDL's silent "dummy" driver (no sound card is touched); windowed it opens the default device and falls
// back to the silent driver with a warning when there is none.
//
//   engine::audio::AudioSystem audio({.headless = options.headless});
//   audio.Install();

#include "engine/core/system.h"

namespace engine::audio {

/// How the audio device opens.
struct AudioDef {
    bool headless = true;
};

/// Opens the device and advances playback each frame.
class AudioSystem final : public System {
public:
    explicit AudioSystem(AudioDef def = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// True when a driver (real or silent) is open.
    bool Ok() const { return ok_; }
    /// Adds the system to the current world (removed again when it is destroyed).
    void Install();

    void BeginFrame() override;
    void OnQuit() override;

private:
    bool ok_ = false;
    bool installed_ = false;
};

} // namespace engine::audio
