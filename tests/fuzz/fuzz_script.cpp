// Input scripts (`--script`): any text is refused naming the line, or played into the input system.

#include "engine/core/game_object.h"
#include "engine/input/script_player.h"
#include "engine/render/camera.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = engine::input::ScriptPlayer::Parse(fuzz::Text(data, size), "fuzz.jsonl", error);
    if (!script) return 0;
    fuzz::FuzzWorld world;
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::render::Camera>(); // world points go through it
    engine::input::InputSystem::Current()->SetScript(std::move(script), true);
    world.Play(4);
    return 0;
}
