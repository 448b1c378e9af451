#pragma once
// What every fuzz target plays its input in: a headless world with physics, display and input, every
// component type the game's documents may name, and the game's assets as resources. A fresh world per
// input keeps one input from leaking into the next.

#include "app/register_all.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/display.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// One input's world; the first one registers the component types and quiets the log.
class FuzzWorld {
public:
    FuzzWorld() {
        static const bool once = [] {
            engine::Log::SetEcho(false);
            engine::Resources::SetRoots({std::string(INK_SOURCE_DIR) + "/assets"});
            app::RegisterAllComponents();
            return true;
        }();
        (void)once;
        display_.Install();
        input_.Install();
    }
    ~FuzzWorld() { engine::Log::Clear(); }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    /// Runs `frames` frames of 1/60 s.
    void Play(int frames) { world_.Frames(frames); }
    engine::World& World() { return world_; }

private:
    engine::World world_{engine::WorldDef{.headless = true, .seed = 1}};
    engine::physics::PhysicsSystem physics_{world_};
    engine::render::Display display_{{.headless = true, .drawEveryFrame = false}};
    engine::input::InputSystem input_;
};

/// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
