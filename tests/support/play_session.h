#pragma once
// The GamePlay scene in a headless world with physics and scripted input, over a store of its own: what
// the level tests and the gameplay benchmarks play in. Every component type the game ships is registered
// (app's one list), the level-log records are kept in `records`, and frames are 1/60 s.

#include "app/register_all.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/script_player.h"
#include "engine/physics/physics_system.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/game_play_controller.h"
#include "game/progression/data_level_controller.h"
#include "tests/support/level_log_recorder.h"
#include "tests/support/scoped_store.h"

#include <memory>
#include <string>
#include <vector>

namespace support {

class PlaySession {
public:
    PlaySession() {
        engine::input::Reset();
        engine::Log::Clear();
        app::RegisterAllComponents();
        input.Install();
    }
    ~PlaySession() { engine::input::Reset(); }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Loads the play scene (at `level` when given) and runs until the level is set up.
    bool StartAt(int level = 0) {
        if (level > 0) game::SetStartLevel(level);
        if (!engine::SceneManager::LoadSceneNow("GamePlay")) return false;
        return RunUntil(game::actors::GAME_STATE::SETUP, 120);
    }
    /// Runs frames until the state is reached; false after `maxFrames`.
    bool RunUntil(game::actors::GAME_STATE state, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Controller() && Controller()->GameState() == state) return true;
            world.Frame();
        }
        return Controller() && Controller()->GameState() == state;
    }
    /// Plays the current level's shipped script of `kind` ("solution", "fail") from the next frame;
    /// false with `error` when it cannot be read.
    bool PlayScript(const std::string& kind, std::string& error) {
        const std::string file = game::ReplayScriptFile(kind);
        auto script = engine::input::ScriptPlayer::Load(file, error);
        if (!script) {
            error = file + ": " + error;
            return false;
        }
        input.SetScript(std::move(script));
        return true;
    }
    /// The level being played, or null outside the play scene.
    static game::gameplay::GamePlayController* Controller() {
        return game::gameplay::GamePlayController::Instance();
    }
    /// The level catalogue.
    static game::progression::DataLevelController& Catalogue() {
        return *game::progression::DataLevelController::Instance();
    }

    ScopedStore store;
    engine::World world;
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    engine::input::InputSystem input;
    LevelLogRecorder levelLog;
    std::vector<game::progression::LevelLogRecord>& records = levelLog.records;
};

} // namespace support
