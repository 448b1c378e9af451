#pragma once
// The audio device and the frame hook that advances every playing source and the music. Headless it opens
// nothing: sources and music keep their playheads and nothing is heard. Windowed it opens the default
// device; without one it warns and plays silently in the same way.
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

    /// True when the device is open, or the run is headless; false windowed without a sound device (the
    /// run then plays silently).
    bool Ok() const { return ok_; }
    /// Starts mapping the sound libraries on a worker thread, so that opening the device waits less
    /// (a windowed run calls it first thing).
    static void PreloadLibraries();
    /// Adds the system to the current world (removed again when it is destroyed).
    void Install();

    void BeginFrame() override;
    void OnQuit() override;

private:
    bool ok_ = false;
    bool installed_ = false;
};

} // namespace engine::audio
