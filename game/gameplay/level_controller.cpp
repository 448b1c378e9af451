#include "game/gameplay/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/gameplay/game_play_controller.h"

#include <algorithm>

void LevelControllerLoadAssets::LoadAssets() {
    dogSpawn.clear();
    for (DogSpawn* spawn : GetGameObject()->GetComponentsInChildren<DogSpawn>(true))
        dogSpawn.emplace_back(spawn);
}

void LevelController::Awake() {
    instance = engine::Ref<LevelController>(this);
}

void LevelController::Start() {
    if (engine::render::Camera* camera = engine::render::Camera::Main())
        camera->orthographicSize = cameraSize;
    if (GamePlayController* controller = GamePlayController::Instance()) {
        controller->Event().AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &LevelController::OnPlay));
        listening = true;
    }
}

void LevelController::OnDestroy() {
    if (listening)
        if (GamePlayController* controller = GamePlayController::Instance())
            controller->Event().RemoveListening(GAME_STATE::PLAY,
                                                Core::Delegate<>(this, &LevelController::OnPlay));
    if (instance.Get() == this) instance.Reset();
}

int LevelController::DogsAlive() const {
    int alive = 0;
    for (const auto& dog : dogs)
        if (dog && !dog->IsDead()) ++alive;
    return alive;
}

void LevelController::OnSetup() {
    dogs.clear();
    for (const auto& spawn : dogSpawn) {
        DogSpawn* marker = spawn.Get();
        if (!marker) continue;
        engine::Component* carrier = marker->Spawn(GetTransform());
        if (!carrier) continue;
        if (LevelDog* dog = FindLevelDog(*carrier->GetGameObject())) dogs.emplace_back(dog, carrier);
    }
    ShowTutorial(0);
}

void LevelController::ShowTutorial(int index) {
    if (extras_.showTutorial) extras_.showTutorial(index);
}

void LevelController::ShowHint() {
    if (extras_.showHint) extras_.showHint();
}

LevelDog* LevelController::RandomDog() {
    if (dogs.empty()) return nullptr;
    int index = engine::Random::Range(0, static_cast<int>(dogs.size()));
    return dogs[static_cast<std::size_t>(index)].Get();
}

void LevelController::KillDog(LevelDog* dog) {
    std::erase_if(dogs, [dog](const engine::Ref<LevelDog>& r) { return r.Get() == dog; });
}

void LevelController::OnPlay() {
    for (const auto& dog : dogs)
        if (dog) dog->OnPlay();
}
