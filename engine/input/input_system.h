#pragma once
// The frame-loop system that fills the input state (input.h). At the start of each frame it clears the
// per-frame flags, pumps SDL's events (mouse, touch, keys; a close request goes to the display, so closing
// the window quits), and then lets the script player, if any, deliver that frame's scripted events.
// Touch drives pointer 0 like the mouse's left button: the first finger down is the pen until it lifts,
// any other finger meanwhile is ignored, and a window losing focus lifts the pen where it was.
//
//   engine::input::InputSystem input;
//   input.Install();                                   // after the display, so events flow through here
//   if (!options.script.empty()) {
//       std::string error;
//       auto script = engine::input::ScriptPlayer::Load(options.script, error);
//       if (!script) { std::cerr << error << "\n"; return 2; }
//       input.SetScript(std::move(script));            // starts at once unless startNow is false
//   }
//   // later, e.g. when a level reaches SETUP (from game code that cannot see `input`):
//   if (auto* system = engine::input::InputSystem::Current(); system && system->Script())
//       system->Script()->Start();

#include "engine/core/system.h"
#include "engine/input/script_player.h"

#include <memory>

namespace engine::input {

/// Pumps events into the input state each frame.
class InputSystem final : public System {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system that exists now (the last one made), or nullptr.
    static InputSystem* Current();
    /// Adds the system to the current world (removed again when it is destroyed).
    void Install();
    /// Plays a script; with startNow its frame 0 is the next frame, otherwise call Script()->Start() later.
    void SetScript(std::unique_ptr<ScriptPlayer> script, bool startNow = true);
    /// The script being played, or nullptr.
    ScriptPlayer* Script() const { return script_.get(); }
    void BeginFrame() override;

private:
    std::unique_ptr<ScriptPlayer> script_;
    bool installed_ = false;
    bool inBackground_ = false; // focus lost and not yet regained
};

} // namespace engine::input
