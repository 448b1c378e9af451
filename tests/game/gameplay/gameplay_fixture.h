#pragma once
// The GamePlay scene in a headless world with physics and scripted input, over a store of its own.

#include "app/register_all.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/store.h"
#include "game/gameplay/automation.h"
#include "game/gameplay/game_play_controller.h"
#include "game/progression/data_level_controller.h"
#include "game/progression/level_log.h"
#include "tests/engine/storage/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

class GameplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Store::CloseInstance();
        engine::DataDir::Set(dir.Path());
        engine::input::Reset();
        engine::Log::Clear();
        app::RegisterAllComponents();
        LogManager::SetLevelLogSender([this](const LevelLogRecord& r) { records.push_back(r); });
        input.Install();
    }
    void TearDown() override {
        LogManager::SetLevelLogSender({});
        engine::input::Reset();
        engine::Resources::SetRoots(shippedRoots);
        engine::Store::CloseInstance();
        engine::DataDir::Set({});
    }

    /// Searches `folder` before the shipped assets until the test ends.
    void OverlayResources(const std::filesystem::path& folder) {
        std::vector<std::string> patched{folder.string()};
        patched.insert(patched.end(), shippedRoots.begin(), shippedRoots.end());
        engine::Resources::SetRoots(patched);
    }

    /// Loads the play scene (optionally at a level) and runs until the level is set up.
    bool StartAt(int level = 0) {
        if (level > 0) game::SetStartLevel(level);
        if (!engine::SceneManager::LoadSceneNow("GamePlay")) return false;
        return RunUntil(GAME_STATE::SETUP, 120);
    }
    /// Runs frames until the state is reached; false after `maxFrames`.
    bool RunUntil(GAME_STATE state, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Controller() && Controller()->GameState() == state) return true;
            world.Frame();
        }
        return Controller() && Controller()->GameState() == state;
    }
    /// Plays the current level's shipped script of `kind` from the next frame.
    bool PlayScript(const std::string& kind) {
        std::string file = game::ReplayScriptFile(kind);
        std::string error;
        auto script = engine::input::ScriptPlayer::Load(file, error);
        if (!script) {
            ADD_FAILURE() << file << ": " << error;
            return false;
        }
        input.SetScript(std::move(script));
        return true;
    }
    static GamePlayController* Controller() { return GamePlayController::Instance(); }
    static DataLevelController& Catalogue() { return *DataLevelController::Instance(); }

    engine::testing::TempDir dir;
    std::vector<std::string> shippedRoots = engine::Resources::Roots();
    engine::World world;
    std::unique_ptr<engine::physics::PhysicsSystem> physics = engine::physics::Install(world);
    engine::input::InputSystem input;
    std::vector<LevelLogRecord> records;
};

} // namespace game_test
