/*
 * Brings a level from loaded to playing: it spawns dogs from the markers, readies the hives and
 * starts them when PLAY comes. On waking, the object publishes itself as the live instance and
 * frames the camera; Start then subscribes OnPlay with the actor host. The set-up fills `dogs`,
 * and the play start, the random pick, the removal and the alive count all work on that list.
 * Hives, dogs, hint and tutorial are held by reference and tested before use.
 */
#include "game/gameplay/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/actors/actor_host.h"
#include "game/progression/play_area.h"

#include <algorithm>

using game::actors::ActorHost;
using game::actors::Beehive;
using game::actors::CurrentGameState;
using game::actors::GAME_STATE;
using game::actors::HintLevel;
using game::actors::LevelDog;
using game::actors::TutorialLevel;
using game::actors::WarnLevelContent;

namespace game::gameplay {

void LevelControllerLoadAssets::LoadAssets() {
    // Emptied first, so collecting twice replaces the lists instead of doubling them.
    beehives.clear();
    for (Beehive* hive : GetGameObject()->GetComponentsInChildren<Beehive>(true))
        beehives.emplace_back(hive);
    dogSpawn.clear();
    for (DogSpawn* spawn : GetGameObject()->GetComponentsInChildren<DogSpawn>(true))
        dogSpawn.emplace_back(spawn);
    hint = engine::Ref<HintLevel>(GetGameObject()->GetComponentInChildren<HintLevel>(true));
    tutorial = engine::Ref<TutorialLevel>(GetGameObject()->GetComponentInChildren<TutorialLevel>(true));
}

void LevelController::Awake() {
    instance = engine::Ref<LevelController>(this);
    // The camera frames the play area above the banner's strip, banner shown or not, before anything
    // reads the screen (set-up follows in the same frame).
    if (engine::render::Camera* camera = engine::render::Camera::Main())
        game::progression::ApplyFraming(*camera, game::progression::FramePlayArea(cameraSize));
}

void LevelController::Start() {
    if (ActorHost* host = ActorHost::Current()) {
        host->AddListening(GAME_STATE::PLAY, Core::Delegate<>(this, &LevelController::OnPlay));
        // Remembers that a host took the listener, so OnDestroy removes only what was really
        // added. The removal passes an equal delegate built from the same object and method.
        listening = true;
    }
}

void LevelController::OnDestroy() {
    for (const auto& hive : beehives)
        if (Beehive* h = hive.Get()) h->OnDestroyAllBee();
    if (listening)
        if (ActorHost* host = ActorHost::Current())
            host->RemoveListening(GAME_STATE::PLAY, Core::Delegate<>(this, &LevelController::OnPlay));
    // Cleared only while it still names this object: a replacement level that woke first keeps its
    // own registration.
    if (instance.Get() == this) instance.Reset();
}

int LevelController::DogsAlive() const {
    int alive = 0;
    for (const auto& dog : dogs)
        if (dog && !dog->IsDead()) ++alive;
    return alive;
}

bool LevelController::IsHint() const {
    const TutorialLevel* t = tutorial.Get();
    return !t || !t->IsActive();
}

void LevelController::OnSetup() {
    dogs.clear();
    for (const auto& spawn : dogSpawn) {
        DogSpawn* marker = spawn.Get();
        if (!marker) continue;
        engine::Component* carrier = marker->Spawn(GetTransform());
        if (!carrier) continue;
        // A carrier without a LevelDog adds nothing, so `dogs` can be shorter than `dogSpawn`;
        // OnPlay warns only when it stays wholly empty.
        if (LevelDog* dog = FindLevelDog(*carrier->GetGameObject())) dogs.emplace_back(dog, carrier);
    }
    for (const auto& hive : beehives) {
        if (Beehive* h = hive.Get())
            h->OnSetup();
        else
            WarnLevelContent("a beehive entry is missing");
    }
    if (HintLevel* h = hint.Get()) h->Hide();
    ShowTutorial(0);
}

void LevelController::ShowTutorial(int index) {
    if (TutorialLevel* t = tutorial.Get(); t && t->IsActive()) t->Show(index);
}

void LevelController::ShowHint() {
    if (CurrentGameState() == GAME_STATE::PLAY) return;
    if (HintLevel* h = hint.Get(); h && !h->IsShow()) h->Show();
}

LevelDog* LevelController::RandomDog() {
    if (dogs.empty()) return nullptr;
    // The pick must be a valid index: with three dogs, 0, 1 or 2. The chosen reference can still
    // be empty, so callers check the result.
    int index = engine::Random::Range(0, static_cast<int>(dogs.size()));
    return dogs[static_cast<std::size_t>(index)].Get();
}

void LevelController::KillDog(LevelDog* dog) {
    // A dog that is not listed changes nothing.
    std::erase_if(dogs, [dog](const engine::Ref<LevelDog>& r) { return r.Get() == dog; });
}

void LevelController::OnPlay() {
    // Markers that spawned no dog mean the equipped skin has no template; the level plays on without it.
    if (!dogSpawn.empty() && dogs.empty()) WarnLevelContent("no dog template for the equipped skin");
    if (TutorialLevel* t = tutorial.Get()) t->Hide();
    if (HintLevel* h = hint.Get()) h->Hide();
    for (const auto& hive : beehives)
        if (Beehive* h = hive.Get()) h->OnPlay();
    for (const auto& dog : dogs)
        if (dog) dog->OnPlay();
}

} // namespace game::gameplay
