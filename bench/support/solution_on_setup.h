#pragma once
// A bench's player: starts the level's shipped solution whenever a level is set up, so a bench times
// whole attempts the way the automation interface replays them.

#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/input/script_player.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/automation_hook.h"

#include <string>

namespace bench_support {

/// Loads the shipped solution script into `input` at every level set-up.
class SolutionOnSetup final : public engine::Object, public game::AutomationHook {
public:
    explicit SolutionOnSetup(engine::input::InputSystem& input) : input_(input) {}
    void LevelSetUp() override {
        std::string error;
        input_.SetScript(engine::input::ScriptPlayer::Load(game::ReplayScriptFile("solution"), error));
    }

private:
    engine::input::InputSystem& input_;
};

} // namespace bench_support
