#pragma once
// The world's private records (routines, delayed calls, pending destroys, scene loads), shared by the
// files that implement World: world.cpp, world_routines.cpp, world_invokes.cpp and world_scenes.cpp.

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace detail {
// Game code passes float seconds; compare with a tolerance far below one frame.
inline constexpr double kTimeEpsilon = 1e-5;
} // namespace detail

struct World::RoutineEntry {
    RoutineId id = 0;
    Ref<Component> owner;
    Component* ownerRaw = nullptr;
    Routine root;
    std::unique_ptr<RoutineChain> chain = std::make_unique<RoutineChain>();
    bool stopped = false;
    bool running = false;
};

struct World::InvokeEntry {
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string name;
    double due = 0;
    double period = -1;
    std::uint64_t sinceFrame = 0;
    std::function<void()> call;
    bool cancelled = false;
};

struct World::PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due = 0;
};

struct World::SceneLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op; // null for a plain LoadScene
    int stage = 0;
    std::shared_ptr<Prefab> document;
};

} // namespace engine
